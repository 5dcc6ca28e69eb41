#pragma once
// Stand-in for the user in front of the message boxes: records every box (caption,
// text, buttons) and replies from a script. While alive it is the dialog service.
//
//   vcl::Answerer answerer;
//   answerer.reply(vcl::mrYes);            // the next box with a choice gets Yes
//   answerer.type("123");                  // the next input box gets "123"
//   ... drive the screen ...
//   EXPECT_EQ(answerer.last().text, "Deseja excluir registro?");
//
// A box offering only OK needs no scripted reply. A box with a choice, or an input box,
// that finds the script empty is answered Cancel and counted in unscripted().

#include "platform/vcl/dialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace vcl {

struct RecordedBox {
    bool isInput = false;
    QString caption;
    QString text;  // message text, or the prompt of an input box
    MsgType type = MsgType::Custom;
    Buttons buttons = mbOK;
    QString value;  // starting text of an input box
    Buttons defaultButton = 0;
};

class Answerer : public DialogService {
public:
    Answerer();
    ~Answerer() override;
    Answerer(const Answerer &) = delete;
    Answerer &operator=(const Answerer &) = delete;

    void reply(int modalResult);
    void type(const QString &text);       // input box accepted with this text
    void cancelInput();                   // input box cancelled
    // Runs while the box is "open" (for example to check what the screen shows), then
    // replies with its result.
    void replyWith(std::function<int(const RecordedBox &)> fn);

    const std::vector<RecordedBox> &boxes() const { return m_boxes; }
    const RecordedBox &last() const;
    int count() const { return int(m_boxes.size()); }
    int unscripted() const { return m_unscripted; }
    int pending() const { return int(m_script.size()); }
    void clear();

    int message(const MessageRequest &request) override;
    std::optional<QString> input(const InputRequest &request) override;

private:
    struct Step {
        std::function<int(const RecordedBox &)> fn;
        std::optional<std::optional<QString>> input;
    };
    std::deque<Step> m_script;
    std::vector<RecordedBox> m_boxes;
    int m_unscripted = 0;
    DialogService *m_previous = nullptr;
};

} // namespace vcl
