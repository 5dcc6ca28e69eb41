#pragma once
// The look of a run's forms as PDF and text in a folder (--saida): each file there under
// its final name only whole, the text last (textprinter::LookOutput). A disk that fills
// up, whenever it does, fails the hand-over, so the forms are not marked.

#include "platform/textprinter/look_output.h"

namespace host {

class WholeLookFiles : public textprinter::LookOutput {
public:
    WholeLookFiles(QString folder, QString name)
        : LookOutput(std::move(folder), std::move(name), Formats{true, true, false})
    {
    }
};

} // namespace host
