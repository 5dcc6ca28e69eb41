/*
 * Answers message and input boxes from a queue of scripted steps and records each box before
 * answering it. An instance installs itself as the dialog service and puts the previous one back
 * when destroyed, so nested instances must end in reverse order. A step that does not fit the kind
 * of box shown stays at the front.
 */
#include "platform/vcl/answerer.h"

#include <stdexcept>

namespace vcl {

namespace {
DialogService *g_current = nullptr;
}

Answerer::Answerer()
{
    m_previous = g_current;
    g_current = this;
    setDialogService(this);
}

Answerer::~Answerer()
{
    g_current = m_previous;
    setDialogService(m_previous);
}

void Answerer::reply(int modalResult)
{
    m_script.push_back({[modalResult](const RecordedBox &) { return modalResult; }, std::nullopt});
}

void Answerer::type(const QString &text)
{
    m_script.push_back({nullptr, std::optional<QString>(text)});
}

// The outer optional is set to mark an input step; its empty inner value is the cancel.
void Answerer::cancelInput()
{
    m_script.push_back({nullptr, std::optional<QString>()});
}

void Answerer::replyWith(std::function<int(const RecordedBox &)> fn)
{
    m_script.push_back({std::move(fn), std::nullopt});
}

const RecordedBox &Answerer::last() const
{
    if (m_boxes.empty())
        throw std::logic_error("no message box was shown");
    return m_boxes.back();
}

void Answerer::clear()
{
    m_boxes.clear();
    m_script.clear();
    m_unscripted = 0;
}

int Answerer::message(const MessageRequest &request)
{
    m_boxes.push_back({false, request.caption, request.text, request.type, request.buttons, {}, request.defaultButton});
    // Copied because fn may show another box, and growing m_boxes would invalidate a reference.
    const RecordedBox box = m_boxes.back();
    if (!m_script.empty() && m_script.front().fn) {
        // The step leaves the queue before fn runs, so a box opened by fn gets the next one.
        auto fn = std::move(m_script.front().fn);
        m_script.pop_front();
        return fn(box);
    }
    if (request.buttons == mbOK)
        return mrOk;
    ++m_unscripted;
    // Yes/No gets No; Yes/No/Cancel gets Cancel.
    return (request.buttons & mbCancel) ? mrCancel : (request.buttons & mbNo) ? mrNo : mrCancel;
}

std::optional<QString> Answerer::input(const InputRequest &request)
{
    m_boxes.push_back({true, request.caption, request.prompt, MsgType::Custom, mbOKCancel, request.value});
    if (!m_script.empty() && m_script.front().input) {
        std::optional<QString> answer;
        answer.swap(*m_script.front().input);
        m_script.pop_front();
        return answer;
    }
    ++m_unscripted;
    return std::nullopt;
}

} // namespace vcl
