#include "platform/vcl/unanswered_box.h"

#include "platform/vcl/shown_lines.h"

#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace vcl {

namespace {

// A test's answer polls the screen every few milliseconds and clicks as soon as it sees
// the box twice. The watch gives up only when the box has stood both this long and this
// many turns of its own event loop, so that a machine too loaded to turn the loop in
// time delays the verdict instead of faking it.
constexpr int kLookEveryMs = 100;
constexpr qint64 kPatienceMs = 5000;
constexpr int kPatienceLooks = kPatienceMs / kLookEveryMs;

} // namespace

bool isTestRun() { return qEnvironmentVariableIsSet("QUIRA_TEST_RUN"); }

UnansweredBoxWatch::UnansweredBoxWatch(QWidget *box, const QString &caption, const QString &text)
    : m_box(box), m_caption(caption), m_text(text)
{
    if (!isTestRun())
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kLookEveryMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { look(); });
    m_shown.start();
    m_timer->start();
}

UnansweredBoxWatch::~UnansweredBoxWatch() = default;

void UnansweredBoxWatch::look()
{
    if (!m_box || !m_box->isVisible())
        return;
    if (++m_looks < kPatienceLooks || m_shown.elapsed() < kPatienceMs)
        return;
    const QByteArray said = (m_caption.isEmpty() ? QString() : m_caption + QStringLiteral(": ")).toUtf8()
                            + shownLines(m_text).toUtf8();
    std::fprintf(stderr, "A message box the test did not expect stood unanswered for %lld ms: %s\n",
                 static_cast<long long>(m_shown.elapsed()), said.constData());
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(kUnansweredBoxExitCode);
}

} // namespace vcl
