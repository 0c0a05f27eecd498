/*
 * Watches every event through an application-wide filter, noting whether a key, mouse button or
 * paint was handled and counting paints. Each time the event dispatcher is about to block, a
 * handled step yields one appended line, after which both are reset. InstallIdleProbe opens the
 * file named by the environment variable and hands it to the probe, a child of the application.
 */
#include "ui/IdleProbe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Lets unique_ptr close the file when the probe is destroyed with the application.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

class IdleProbe : public QObject {
public:
    IdleProbe(std::FILE* file, QApplication& app) : QObject(&app), file_(file) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            ++paints_;
            // A paint is handled work too, so it falls through to set handled_.
            [[fallthrough]];
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            handled_ = true;
            break;
        default:
            break;
        }
        // The filter only observes: every event still goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }

    void AboutToBlock()
    {
        // Waits after nothing handled write no line, so each line ends real work.
        if (!handled_)
            return;
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::fprintf(file_.get(), "idle %lld level %d paints %ld\n", static_cast<long long>(now),
                     QThread::currentThread()->loopLevel(), paints_);
        std::fflush(file_.get());
        handled_ = false;
        paints_ = 0;
    }

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool handled_ = false;
    long paints_ = 0;
};

}  // namespace

void InstallIdleProbe(QApplication& app)
{
    const QByteArray name = qgetenv("LINSYS_IDLE_PROBE");
    if (name.isEmpty())
        return;
    std::FILE* file = std::fopen(name.constData(), "a");
    if (!file) {
        std::fprintf(stderr, "linsys: the idle probe file %s cannot be written; no probe.\n", name.constData());
        return;
    }
    auto* probe = new IdleProbe(file, app);
    app.installEventFilter(probe);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, probe,
                     [probe] { probe->AboutToBlock(); });
}
