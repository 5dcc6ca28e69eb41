/*
 * One dialog class edits where an element of the cheque is printed, and seven thin subclasses each
 * give it a constant naming the caption, the two bank columns and an optional extra control. The
 * constructor binds the controls straight to the caller's bank data source, so edits go to the
 * bank row and no copy is kept here. Showing the dialog fills the year list where there is one,
 * and leaving it first commits what is being typed. The destructor unbinds everything, since the
 * data source belongs to the caller.
 */
#include "src/modality/banco_cheque.h"

#include "platform/vcl/control_events.h"

#include <QFormLayout>

namespace quira::modality {

namespace {

// Each constant holds the caption, the column for the line, the column for the position on that
// line, and the extra control.
const ElementoCheque kValores{"Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR", ElementoCheque::Nenhum};
const ElementoCheque kExtenso{"Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1", ElementoCheque::Nenhum};
const ElementoCheque kExtenso2{"Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2",
                               ElementoCheque::Nenhum};
const ElementoCheque kNominal{"Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL", ElementoCheque::Nenhum};
const ElementoCheque kData{"Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA", ElementoCheque::Nenhum};
const ElementoCheque kVencimento{"Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO",
                                 ElementoCheque::Descricao};
const ElementoCheque kAno{"Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO", ElementoCheque::CasasAno};

// The printed year: four digits or the last two.
const struct {
    // This number is what the bank row stores; the text beside it is only shown.
    int casas;
    const char *texto;
} kCasasAno[] = {{4, "4 - AAAA"}, {2, "2 - AA"}};

} // namespace

// Reads the element only while building, apart from noting whether the line box takes the focus on
// showing, which it does in all but the due date dialog.
BancoChequeDialog::BancoChequeDialog(const ElementoCheque &elemento, db::TDataSource *banco, QWidget *parent)
    : TF_Single_Form(parent), m_focoNaLinha(elemento.extra != ElementoCheque::Descricao)
{
    setWindowTitle(QString::fromUtf8(elemento.caption));
    resize(340, 170);
    auto *form = new QFormLayout(Client);
    // Created without a parent; adding it to the form layout makes it a child of Client, which
    // then owns it.
    edtLinha = new vcl::TDBSpinEdit(QStringLiteral("edtLinha"), nullptr);
    edtColuna = new vcl::TDBSpinEdit(QStringLiteral("edtColuna"), nullptr);
    form->addRow(QStringLiteral("Linha"), edtLinha);
    form->addRow(QStringLiteral("Coluna"), edtColuna);
    edtLinha->setMaximumWidth(90);
    edtColuna->setMaximumWidth(90);
    edtLinha->bind(banco, QString::fromLatin1(elemento.colunaLinha));
    edtColuna->bind(banco, QString::fromLatin1(elemento.colunaColuna));
    // At most one extra control is made, which is why the destructor and FormShow test the
    // pointers before using them.
    if (elemento.extra == ElementoCheque::Descricao) {
        edtDescricao = new vcl::TDBEdit(QStringLiteral("edtDescricao"), nullptr);
        form->addRow(QStringLiteral("Descrição"), edtDescricao);
        edtDescricao->bind(banco, QStringLiteral("DESCRICAO_VENCIMENTO"));
    } else if (elemento.extra == ElementoCheque::CasasAno) {
        // The fields are defined here because FormShow opens the dataset and appends to it; the
        // width of 10 holds the longest text, "4 - AAAA", with its 8 characters.
        Q_QuantidadeCasas.AddFieldDef(QStringLiteral("CASAS"), db::ftInteger);
        Q_QuantidadeCasas.AddFieldDef(QStringLiteral("DESCRICAO"), db::ftString, 10);
        cbQuantidadeCasas = new vcl::TDBLookupComboBox(QStringLiteral("cbQuantidadeCasas"), nullptr);
        form->addRow(QStringLiteral("Qtd. Caracteres"), cbQuantidadeCasas);
        cbQuantidadeCasas->bind(banco, QStringLiteral("ANO_QUANTIDADE_CASAS"));
    }
    OnShow = [this](QObject *s) { FormShow(s); };
}

// Each showing is a new dialog over the same bank: its controls leave the bank's data
// source with it.
BancoChequeDialog::~BancoChequeDialog()
{
    edtLinha->setDataSource(nullptr);
    edtColuna->setDataSource(nullptr);
    if (edtDescricao)
        edtDescricao->setDataSource(nullptr);
    if (cbQuantidadeCasas) {
        cbQuantidadeCasas->setDataSource(nullptr);
        // The list dataset is a member and is destroyed before the child controls, so the combo
        // box must drop it here as well.
        cbQuantidadeCasas->setListSource(nullptr, {}, {});
    }
}

void BancoChequeDialog::FormShow(QObject *)
{
    if (cbQuantidadeCasas) {
        // Closed and reopened before the rows are added, as the dialog may be shown more than once
        // and the list is built at each showing.
        Q_QuantidadeCasas.Close();
        Q_QuantidadeCasas.Open();
        for (const auto &c : kCasasAno) {
            Q_QuantidadeCasas.Append();
            Q_QuantidadeCasas.FieldByName(QStringLiteral("CASAS"))->SetAsInteger(c.casas);
            Q_QuantidadeCasas.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QString::fromLatin1(c.texto));
            Q_QuantidadeCasas.Post();
        }
        // Attached once the rows are in place. CASAS is the value stored and DESCRICAO the one
        // shown, so choosing "2 - AA" puts 2 in ANO_QUANTIDADE_CASAS.
        cbQuantidadeCasas->setListSource(&Q_QuantidadeCasas, QStringLiteral("CASAS"), QStringLiteral("DESCRICAO"));
    }
    if (m_focoNaLinha)
        edtLinha->setFocus();
}

void BancoChequeDialog::B_SairClick(QObject *sender)
{
    // What is still being typed belongs in the bank row before the dialog goes.
    vcl::clearActiveControl(this);
    TF_Single_Form::B_SairClick(sender);
}

// This class and those after it differ only in the constant they pass; a new element needs a
// constant and a constructor like this one.
TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kValores, banco, parent)
{
}

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kExtenso, banco, parent)
{
}

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kExtenso2, banco, parent)
{
}

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kNominal, banco, parent)
{
}

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kData, banco, parent)
{
}

// The only one with the description box, which edits DESCRICAO_VENCIMENTO.
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kVencimento, banco, parent)
{
}

// The only one that makes the combo box, and so the only one for which FormShow has a list to
// fill.
TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(db::TDataSource *banco, QWidget *parent)
    : BancoChequeDialog(kAno, banco, parent)
{
}

} // namespace quira::modality
