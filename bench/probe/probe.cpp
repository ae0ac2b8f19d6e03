// The measuring probe of the keystroke benchmark. It is linked into the
// benchmark builds of the calculator and of the anchor program only, installs
// itself when the application object is created and stays inert unless
// PLOREX_PROBE is "keys". Then it waits for the first frame flushed with group
// 1's caption and texts, presses Up and Down alternately in the spin box
// (PLOREX_PROBE_WARMUP keys first, then PLOREX_PROBE_KEYS timed ones) and
// times each from the press until the repaint of the grid with the new texts
// has been flushed; prints the median and the 90th percentile; then quits.
// Start-up is not timed here: bench/outside_bench.sh reads it from outside the
// process, where the user sees it.
//
// PLOREX_PROBE_GRAB=FILE.png also saves a picture of the window as it was
// when its first frame was stamped, to check what was counted.
//
// The widgets are found by their Qt classes (a QTableView, a QLabel and a
// QAbstractSpinBox in the grid's window), so one probe serves both programs.
// A frame counts once its flush has returned: the probe delivers the window's
// expose and update-request events itself, from the application's event
// filter, and looks at the clock when the delivery (paint and flush) is done.
#include <time.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Before the first key the window has its focus and its timers have settled.
constexpr int kSettleMs = 300;
// Between keys the event queue runs empty.
constexpr int kKeyGapMs = 5;
constexpr int kDefaultKeys = 200;
constexpr int kDefaultWarmup = 20;

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

double Milliseconds(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

class Probe final : public QObject {
public:
    explicit Probe(QObject* parent)
        : QObject(parent),
          warmup_(EnvironmentNumber("PLOREX_PROBE_WARMUP", kDefaultWarmup)),
          keys_(EnvironmentNumber("PLOREX_PROBE_KEYS", kDefaultKeys)),
          expectedCaption_(QStringLiteral("Группа №1 ")) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!waiting_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Paint:
                if (IsGridViewport(watched) && ShowsExpected()) {
                    painted_ = true;
                    if (!inFrame_) {
                        StampAfterThisEvent();
                    }
                }
                return false;
            case QEvent::Expose:
            case QEvent::UpdateRequest:
                if (inFrame_ || !IsWindow(watched)) {
                    return false;
                }
                // Deliver it here, as the toolkit would next, to see when the
                // paint and the flush it carries are done.
                inFrame_ = true;
                watched->event(event);
                inFrame_ = false;
                if (painted_) {
                    FrameFlushed(MonotonicNs());
                }
                return true;
            default:
                return false;
        }
    }

private:
    static bool IsWindow(QObject* object) {
        return object->isWindowType() ||
               (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow());
    }

    bool IsGridViewport(QObject* object) {
        if (grid_ == nullptr) {
            auto* view = qobject_cast<QTableView*>(object->parent());
            if (view == nullptr || view->viewport() != object) {
                return false;
            }
            grid_ = view;
            label_ = view->window()->findChild<QLabel*>();
            spin_ = view->window()->findChild<QAbstractSpinBox*>();
        }
        return object == grid_->viewport();
    }

    QString FirstValue() const {
        return grid_ != nullptr ? grid_->model()->index(1, 1).data().toString() : QString();
    }

    bool ShowsExpected() const {
        const QString value = FirstValue();
        return label_ != nullptr && label_->text().startsWith(expectedCaption_) &&
               !value.isEmpty() && value != previousValue_;
    }

    // A paint outside an expose or update request: stamp as soon as the
    // event that carries it has been handled, and count it.
    void StampAfterThisEvent() {
        const int frame = frame_;
        QTimer::singleShot(0, this, [this, frame] {
            if (waiting_ && painted_ && frame == frame_) {
                ++late_;
                FrameFlushed(MonotonicNs());
            }
        });
    }

    void FrameFlushed(std::int64_t now) {
        waiting_ = false;
        painted_ = false;
        ++frame_;
        if (!started_) {
            started_ = true;
            SaveGrab();
            if (spin_ == nullptr) {
                std::printf("probe keys=0\n");
                Quit();
            } else {
                QTimer::singleShot(kSettleMs, this, &Probe::NextKey);
            }
            return;
        }
        if (keysSent_ > warmup_) {
            times_.push_back(Milliseconds(now - keyStartNs_));
        }
        if (keysSent_ >= warmup_ + keys_) {
            ReportKeys();
            Quit();
            return;
        }
        QTimer::singleShot(kKeyGapMs, this, &Probe::NextKey);
    }

    void SaveGrab() const {
        const QString file = qEnvironmentVariable("PLOREX_PROBE_GRAB");
        if (!file.isEmpty() && grid_ != nullptr) {
            grid_->window()->grab().save(file);
        }
    }

    void NextKey() {
        // From group 1 up to 2 and back, so that every key changes the texts.
        const bool up = keysSent_ % 2 == 0;
        const int group = spin_->text().toInt() + (up ? 1 : -1);
        expectedCaption_ = QStringLiteral("Группа №%1 ").arg(group);
        previousValue_ = FirstValue();
        ++keysSent_;
        waiting_ = true;
        painted_ = false;
        keyStartNs_ = MonotonicNs();
        QTest::keyClick(spin_, up ? Qt::Key_Up : Qt::Key_Down);
    }

    void ReportKeys() {
        std::sort(times_.begin(), times_.end());
        const std::size_t n = times_.size();
        if (n == 0) {
            std::printf("probe keys=0\n");
            return;
        }
        const double median = n % 2 == 1 ? times_[n / 2] : (times_[n / 2 - 1] + times_[n / 2]) / 2;
        // Nearest rank.
        const std::size_t rank90 = (n * 90 + 99) / 100;
        std::printf("probe keys=%zu median_ms=%.4f p90_ms=%.4f late=%d\n", n, median,
                    times_[rank90 - 1], late_);
        std::fflush(stdout);
    }

    // Quits once the event loop runs: the first frame may come before exec.
    static void Quit() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

    const int warmup_;
    const int keys_;

    QPointer<QAbstractItemView> grid_;
    QPointer<QLabel> label_;
    QPointer<QAbstractSpinBox> spin_;

    QString expectedCaption_;  // the label starts with it in the awaited frame
    QString previousValue_;    // the first value cell differs from it then
    bool waiting_ = true;      // for a frame that shows the expected texts
    bool inFrame_ = false;     // delivering an expose or update request
    bool painted_ = false;     // the grid has painted the expected texts
    bool started_ = false;
    int frame_ = 0;
    int late_ = 0;
    int keysSent_ = 0;
    std::int64_t keyStartNs_ = 0;
    std::vector<double> times_;
};

void InstallProbe() {
    const QByteArray mode = qgetenv("PLOREX_PROBE");
    if (mode.isEmpty()) {
        return;
    }
    if (mode != "keys") {
        std::fprintf(stderr, "probe: PLOREX_PROBE is \"%s\", not keys\n", mode.constData());
        std::exit(2);
    }
    auto* probe = new Probe(qApp);
    qApp->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
