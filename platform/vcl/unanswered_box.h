#pragma once
// In a test run (QUIRA_TEST_RUN set, as CTest sets it for every test) a box shown on the
// screen is answered by the test that expects it within moments. One that nobody answers
// was not expected: rather than wait for a click that never comes, holding the whole run,
// the test fails at once with the box's text (the process ends with
// kUnansweredBoxExitCode, and CTest names the test).
//
//   UnansweredBoxWatch watch(&box, caption, text);
//   box.exec();

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QWidget;

namespace vcl {

inline constexpr int kUnansweredBoxExitCode = 3;

bool isTestRun();

class UnansweredBoxWatch {
public:
    UnansweredBoxWatch(QWidget *box, const QString &caption, const QString &text);
    ~UnansweredBoxWatch();
    UnansweredBoxWatch(const UnansweredBoxWatch &) = delete;
    UnansweredBoxWatch &operator=(const UnansweredBoxWatch &) = delete;

private:
    void look();

    QPointer<QWidget> m_box;
    QString m_caption;
    QString m_text;
    std::unique_ptr<QTimer> m_timer;
    QElapsedTimer m_shown;
    int m_looks = 0;
};

} // namespace vcl
