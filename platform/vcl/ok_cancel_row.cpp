/*
 * Builds the closing row of a dialog; the dialog owns both buttons, whose clicks end it through
 * accept() or reject(), and the caller gets them back for further set-up.
 */
#include "platform/vcl/ok_cancel_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vcl {

OkCancelRow addOkCancelRow(QDialog &dialog, QBoxLayout &layout)
{
    auto *buttons = new QHBoxLayout;
    // Added first, the stretch takes the spare width and pushes the buttons right.
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancela"), &dialog);
    cancel->setObjectName(QStringLiteral("B_Cancela"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout.addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, cancel};
}

} // namespace vcl
