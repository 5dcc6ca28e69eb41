#pragma once
// For verbs that run an entry without the window: every box the host shows is printed
// and answered OK; no input box is offered. Errors and warnings go to the standard error
// and count for the verb's exit status; everything else to the standard output.

#include "platform/vcl/dialogs.h"
#include "platform/vcl/shown_lines.h"

#include <QTextStream>

namespace host {

class ConsoleDialogs : public vcl::DialogService {
public:
    int message(const vcl::MessageRequest &request) override
    {
        vcl::noteProblemReported(request);
        const bool problem = request.type == vcl::MsgType::Error || request.type == vcl::MsgType::Warning;
        QTextStream(problem ? stderr : stdout) << vcl::shownLines(request.text) << "\n";
        return vcl::mrOk;
    }
    std::optional<QString> input(const vcl::InputRequest &) override { return std::nullopt; }
    bool unattended() const override { return true; }
};

} // namespace host
