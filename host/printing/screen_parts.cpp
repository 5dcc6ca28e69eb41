/*
 * Builds the button row and sets the printer properties that several screens have in common. Both
 * functions only work on what the caller passes in and keep no state.
 */
#include "host/printing/screen_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

// The buttons are children of `screen`, which deletes them. The action button comes back
// unconnected: the caller gives it its work.
QPushButton *addActionButtons(QDialog *screen, QVBoxLayout *layout, const QString &caption, const QString &objectName)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *action = new QPushButton(caption, screen);
    action->setObjectName(objectName);
    auto *sair = new QPushButton(QStringLiteral("&Sair"), screen);
    sair->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(action);
    buttons->addWidget(sair);
    layout->addLayout(buttons);
    QObject::connect(sair, &QPushButton::clicked, screen, &QDialog::accept);
    return action;
}

// Only assigns properties and prints nothing. With 36 lines at 6 an inch, for example, the form is
// 6 inches long.
void configureFormPrinter(textprinter::TTextPrinter &printer, const QString &name, int lines, int columns,
                          textprinter::TFonteTamanho pitch, QWidget *owner)
{
    printer.Name = name;
    printer.PortaComunicacao = QStringLiteral("LPT1");
    printer.Impressora = textprinter::TModeloImpressora::EscP;
    printer.Acentuacao = textprinter::TAcentuacao::Transliterate;
    printer.TamanhoQteLinhas = lines;
    printer.TamanhoQteColunas = columns;
    printer.TamanhoQteLPP = textprinter::TLinhasPorPolegada::Seis;
    printer.FonteTamanhoPadrao = pitch;
    printer.OpcoesPreview.Preview = false;
    printer.Parent = owner;
}

} // namespace host
