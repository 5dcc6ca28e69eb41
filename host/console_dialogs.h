#pragma once
// For verbs that run an entry without the window: every box the host shows is printed
// and answered OK; no input box is offered.

#include "platform/vcl/dialogs.h"

#include <QTextStream>

namespace host {

class ConsoleDialogs : public vcl::DialogService {
public:
    int message(const vcl::MessageRequest &request) override
    {
        QTextStream(stdout) << request.text << "\n";
        return vcl::mrOk;
    }
    std::optional<QString> input(const vcl::InputRequest &) override { return std::nullopt; }
    bool unattended() const override { return true; }
};

} // namespace host
