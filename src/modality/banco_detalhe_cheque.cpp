// Tab "Cheque" of the bank detail: a drawing of a cheque whose printed elements open the
// dialogs of their print positions, and the settings of the cheque sheet.

#include "src/modality/banco_cheque.h"
#include "src/modality/banco_detalhe.h"

#include "platform/vcl/control_events.h"

#include <QFormLayout>
#include <QGridLayout>

namespace quira::modality {

namespace {

// Makes a button that looks like print on the paper: flat, left-aligned and coloured. The name is
// plain ASCII, while the caption may hold accents and is read as UTF-8. An ampersand in the
// caption marks the shortcut letter, so "No&me da Empresa" answers to Alt+M.
QPushButton *elemento(const char *nome, const char *caption)
{
    auto *b = new vcl::TButton(QString::fromLatin1(nome), QString::fromUtf8(caption));
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; color: navy;"));
    return b;
}

// Fixed print of the form, which opens nothing; it needs no object name because no code looks for
// it.
vcl::TLabel *impresso(const char *texto) { return new vcl::TLabel({}, QString::fromUtf8(texto)); }

// Shows the dialog of one element; it goes when closed, also when showing failed.
template <class Dialog>
void abre(db::TDataSource *banco, QWidget *dono)
{
    // The dialog works on the bank row through the data source, so there is no result to collect
    // after it closes. Being a local object, it is destroyed before the handler returns, and each
    // click starts with a new one.
    Dialog dialog(banco, dono);
    dialog.ShowModal();
}

} // namespace

QWidget *TF_Banco_Detalhe::criaAbaCheque()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabCheque"));
    auto *layout = new QVBoxLayout(aba);

    auto *desenho = new vcl::TPanel(QStringLiteral("Panel_Cheque"));
    desenho->setFrameShape(QFrame::Box);
    // The selector limits the background to the panel with this object name. A rule without it
    // would spread to the buttons and labels inside, so the name given above and the one here must
    // stay the same.
    desenho->setStyleSheet(QStringLiteral("#Panel_Cheque { background: #fdfbe8; }"));
    layout->addWidget(desenho, 1);
    auto *grade = new QGridLayout(desenho);
    // The captions are one worked sample: the amount 1.234,78 and the same amount in words, split
    // over two lines because each line has a print position of its own. The asterisks fill the
    // rest of the second line.
    b_valor = elemento("b_valor", "&R$ 1.234,78");
    b_extenso1 = elemento("b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ");
    b_extenso2 = elemento("b_extenso2", "&Oito Centavos)******************************************");
    b_nominal = elemento("b_nominal", "No&me da Empresa");
    b_cidade = elemento("b_cidade", "C&idade, Dia de Mês ");
    btVencimento = elemento("btVencimento", "&Vencimento");
    b_ano = elemento("b_ano", "&Ano");
    grade->addWidget(btVencimento, 0, 0);
    grade->addWidget(b_valor, 0, 3, Qt::AlignRight);
    grade->addWidget(impresso("Pague por este cheque"), 1, 0);
    // The grid has four columns. The first line in words begins beside the printed label and spans
    // the remaining three; the second has no label and spans the full four.
    grade->addWidget(b_extenso1, 1, 1, 1, 3);
    grade->addWidget(b_extenso2, 2, 0, 1, 4);
    grade->addWidget(impresso("Nominal a"), 3, 0);
    grade->addWidget(b_nominal, 3, 1, 1, 3);
    // City and year sit in a row layout of their own so that they stay side by side at the right,
    // pushed there by the stretch, whatever the widths of the grid's columns.
    auto *data = new QHBoxLayout;
    data->addStretch(1);
    data->addWidget(b_cidade);
    data->addWidget(b_ano);
    grade->addLayout(data, 4, 0, 1, 4);
    grade->addWidget(impresso("____________________________\nAssinatura"), 5, 3, Qt::AlignRight);
    // Column 2 holds no widget that starts in it, so it takes the spare width and keeps the amount
    // and the signature at the right edge.
    grade->setColumnStretch(2, 1);

    auto *folha = new QGridLayout;
    layout->addLayout(folha);
    // Each setting takes two neighbouring cells, the label at col and the edit at col + 1, so
    // calls on the same line must be two columns apart: 0 and 2 give labels in 0 and 2 and edits
    // in 1 and 3.
    auto ajuste = [&](const char *rotulo, const char *nome, const char *coluna, int linha, int col) {
        auto *edit = new vcl::TDBEdit(QString::fromLatin1(nome));
        edit->bind(DS_Banco, QString::fromLatin1(coluna));
        folha->addWidget(new vcl::TLabel({}, QString::fromUtf8(rotulo)), linha, col);
        folha->addWidget(edit, linha, col + 1);
        return edit;
    };
    edtQuantidadeLinhas = ajuste("Quantidade Linhas", "edtQuantidadeLinhas", "QUANTIDADE_LINHAS", 0, 0);
    edtLargura = ajuste("Largura", "edtLargura", "LARGURA", 0, 2);
    edtDigitoImpressora = ajuste("Digito Impressora", "edtDigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE", 1, 0);
    edtQuantidadeCheques = ajuste("Quantidade Cheques", "edtQuantidadeCheques", "QUANTIDADE_CHEQUES", 1, 2);

    vcl::events(b_valor).OnClick = [this](QObject *s) { b_valorClick(s); };
    vcl::events(b_extenso1).OnClick = [this](QObject *s) { b_extenso1Click(s); };
    vcl::events(b_extenso2).OnClick = [this](QObject *s) { b_extenso2Click(s); };
    vcl::events(b_nominal).OnClick = [this](QObject *s) { b_nominalClick(s); };
    vcl::events(b_cidade).OnClick = [this](QObject *s) { b_cidadeClick(s); };
    vcl::events(btVencimento).OnClick = [this](QObject *s) { btVencimentoClick(s); };
    vcl::events(b_ano).OnClick = [this](QObject *s) { b_anoClick(s); };
    return aba;
}

// These handlers do not save the bank first, as the statement tab's buttons do. The print
// positions are columns of the bank row being edited, not separate rows that need a stored bank.
void TF_Banco_Detalhe::b_valorClick(QObject *) { abre<TF_Detalhe_Banco_Cheque_Valores>(DS_Banco, this); }
void TF_Banco_Detalhe::b_extenso1Click(QObject *) { abre<TF_Detalhe_Banco_Cheque_Extenso>(DS_Banco, this); }
void TF_Banco_Detalhe::b_extenso2Click(QObject *) { abre<TF_Detalhe_Banco_Cheque_Extenso2>(DS_Banco, this); }
void TF_Banco_Detalhe::b_nominalClick(QObject *) { abre<TF_Detalhe_Banco_Cheque_Nominal>(DS_Banco, this); }
void TF_Banco_Detalhe::b_cidadeClick(QObject *) { abre<TF_Detalhe_Banco_Cheque_Data>(DS_Banco, this); }
void TF_Banco_Detalhe::btVencimentoClick(QObject *) { abre<TF_Detalhe_Banco_Cheque_Vencimento>(DS_Banco, this); }
void TF_Banco_Detalhe::b_anoClick(QObject *) { abre<TF_Detalhe_Banco_Cheque_Ano>(DS_Banco, this); }

} // namespace quira::modality
