#pragma once

class QApplication;

// For the window benchmark (bench/window): when the environment variable
// LINSYS_IDLE_PROBE names a file, the program appends to it a line
//   idle <ns since the epoch> level <event loop level> paints <count>
// each time its event loop is about to wait for the next event after it has
// handled a key, a mouse button or a paint. The last such line after a key
// press is the moment the window has done all the press asked for, painting
// included. Without the variable nothing is installed.
void InstallIdleProbe(QApplication& app);
