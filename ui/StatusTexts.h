#pragma once

// What the status text of the main window says while a command runs. The
// texts are named once, so that the label, which is sized to hold the
// longest of them, follows any change.
namespace status_text {

inline constexpr const char* kNewView = " Новое отображение";
inline constexpr const char* kNewSystem = " Создание системы";
inline constexpr const char* kLoading = " Загрузка из файла";
inline constexpr const char* kSaving = " Сохранение в файл";
inline constexpr const char* kSolving = " Решение системы";
inline constexpr const char* kSavingJournal = " Сохранение журнала";
inline constexpr const char* kSavingGraph = " Сохранение графика";
inline constexpr const char* kSolvingSteps = " Пошаговое решение";
// The longest routine name debug mode shows in their place.
inline constexpr const char* kLongestRoutine = "LoadESetBodyFromFile";

inline constexpr const char* kAll[] = {kNewView,      kNewSystem,     kLoading,      kSaving,       kSolving,
                                       kSavingJournal, kSavingGraph, kSolvingSteps, kLongestRoutine};

}  // namespace status_text
