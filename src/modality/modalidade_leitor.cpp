// The serial bar-code reader on the payment-modality screen: its lamps and their labels,
// the "&Leitor" button, and what the reader is told of the screen to route a scan.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/serial/com_led.h"
#include "platform/serial/com_port.h"
#include "platform/vcl/db_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace quira::modality {

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaLeitor()
{
    for (const LampadaLeitor &l : LampadasLeitor()) {
        auto *lampada = controle<serial::TComLed>(QString::fromLatin1(l.lampada));
        auto *rotulo = controle<QLabel>(QString::fromLatin1(l.rotulo));
        if (!lampada || !rotulo)
            continue;
        lampada->setComPort(&m_leitor->ComPortLeitor());
        connect(lampada, &serial::TComLed::stateChanged, rotulo,
                [rotulo](bool aceso) { rotulo->setText(TextoRotuloLeitor(aceso)); });
        rotulo->setText(TextoRotuloLeitor(lampada->isLit()));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar() { m_leitor->AbreLeitorCodBar(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(QObject *) { m_leitor->B_LeitorClick(this); }

bool TF_Titulo_Pagar_Detalhe_Modalidade::Visivel() const { return isVisible(); }

bool TF_Titulo_Pagar_Detalhe_Modalidade::TemRegistro() const { return MainTable != nullptr; }

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::BancoModalidade() const
{
    db::TField *f = campo(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    return f ? f->Value() : QVariant();
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::Modalidade() const
{
    db::TField *f = campo(QStringLiteral("MODALIDADE_PAGAMENTO"));
    return f ? f->AsString() : QString();
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::LeiautePagfor() const { return leiaute_pagfor; }

void TF_Titulo_Pagar_Detalhe_Modalidade::PoeCodigo(const QString &nomeEdit, const QString &codigo)
{
    auto *edit = controle<QLineEdit>(nomeEdit);
    if (!edit)
        return;
    // The bills edits are bound to the row: the scan stands as typed, for their exit to take.
    if (auto *ligado = qobject_cast<vcl::TDBEdit *>(edit)) {
        if (ligado->isReadOnly())
            return;
        ligado->selectAll();
        ligado->insert(codigo);
        return;
    }
    edit->setText(codigo);
}

} // namespace quira::modality
