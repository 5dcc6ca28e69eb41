// The "Favorecido" tab: a payee other than the supplier, chosen among the holders of the
// supplier's bank accounts; its name, tax id and account are kept in the title's row,
// where the modality screen takes them for the rows. It can change only while the title
// has no modality rows.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

namespace {

// The accounts of an owner entity with their holder and bank, one row each.
const char *const kContas = "QUIRA_FIN.V_CONTA_FAVORECIDO";
// The %1 takes the supplier's code, written as a plain whole number: 1234567 goes in as those
// digits and not as 1.23457e+06. Account and branch are joined to their check digits for reading,
// so account 4567 with digit 8 is listed as 4567-8.
const char *const kPesquisaFavorecido =
    "SELECT V.CODIGO_FAVORECIDO \"Código\", V.RAZAO_SOCIAL \"Razão Social\","
    "       V.CONTA || '-' || V.DIGITO_CONTA \"Conta\", V.AGENCIA || '-' || V.DIGITO_AGENCIA \"Agência\","
    "       V.CGC \"CNPJ\""
    "  FROM QUIRA_FIN.V_CONTA_FAVORECIDO V"
    " WHERE V.CODIGO_FORNECEDOR = %1";

} // namespace

// Lays out the payee's code with its search button and, below, the name, tax id, bank, branch and
// account as texts bound to the title's own row. They therefore show what edtFavorecidoExit last
// copied there, without a query when the page is built.
void TF_Titulo_Pagar_Detalhe::montaAbaFavorecido()
{
    tbFavorecido = novaAba("tbFavorecido", "Favorecido");
    auto *grid = new QGridLayout;
    edtFavorecido = edit("edtFavorecido", m_fonte, "CODIGO_FAVORECIDO");
    edtFavorecido->setMaximumWidth(90);
    btnFavorecido = busca("btnFavorecido");
    linha(grid, "Favorecido", {edtFavorecido, btnFavorecido});
    RazaoFavorecido = texto("RazaoFavorecido", m_fonte, "RAZAO_FAVORECIDO");
    linha(grid, "Razão Social", {RazaoFavorecido});
    lblCNPJ = rotulo("CNPJ", "lblCNPJ");
    CgcFavorecido = texto("CgcFavorecido", m_fonte, "CGC_FAVORECIDO");
    // This row is placed by hand because its caption is a member: MostraTipoFavorecido rewrites it
    // for the kind of payee. One reading of the row number serves both cells.
    const int row = grid->rowCount();
    grid->addWidget(lblCNPJ, row, 0);
    grid->addWidget(CgcFavorecido, row, 1);
    BancoFavorecido = texto("BancoFavorecido", m_fonte, "BANCO_FAV");
    linha(grid, "Banco", {BancoFavorecido});
    AgenciaFavorecido = texto("AgenciaFavorecido", m_fonte, "CODIGO_AGENCIA_FAV");
    linha(grid, "Agência", {AgenciaFavorecido});
    ContaFavorecido = texto("ContaFavorecido", m_fonte, "CONTA_CORRENTE_FAV");
    linha(grid, "Conta", {ContaFavorecido});
    grid->setColumnStretch(1, 1);
    auto *tab = new QVBoxLayout(tbFavorecido);
    tab->addLayout(grid);
    // The stretch under the grid keeps the rows together at the top of the page.
    tab->addStretch();

    vcl::events(btnFavorecido).OnClick = [this](QObject *s) { btnFavorecidoClick(s); };
    vcl::events(edtFavorecido).OnExit = [this](QObject *s) { edtFavorecidoExit(s); };
    // F3 goes through the button, so a disabled button switches the key off as well.
    vcl::events(edtFavorecido).OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnFavorecido->isEnabled())
            btnFavorecido->click();
    };
}

// Lets the user pick a payee among the accounts of the title's supplier. Without a supplier there
// is nothing to search in, so it reports that and aborts. A choice is written to the title and
// then handled exactly as a typed code.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(QObject *)
{
    if (campo("CODIGO_FORNECEDOR")->IsNull()) {
        vcl::MessageDlg(QStringLiteral("Informe o Fornecedor!"), vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    // Moving the focus first makes the control being edited run its exit handling before the
    // search opens.
    edtFavorecido->setFocus();
    // The dialog takes no parameters: the supplier goes in as the number it is.
    const QString sql = QString::fromUtf8(kPesquisaFavorecido)
                            .arg(QString::number(campo("CODIGO_FORNECEDOR")->AsFloat(), 'f', 0));
    const QVariant escolhido = framework::F_PesquisaGlobal5->Open(sql, 1, 2, 3, framework::pgWordSearch, {});
    // A null result means nothing was chosen; the title is left as it was and is not put into edit
    // mode.
    if (escolhido.isNull())
        return;
    editaSeNecessario();
    campo("CODIGO_FAVORECIDO")->SetValue(escolhido);
    // Setting a field from code does not fire the edit's exit event, so the handler is called
    // directly to fill in the name and account.
    edtFavorecidoExit(edtFavorecido);
}

// Checks the payee's code against the supplier's accounts and copies the account found into the
// title. An empty code and zero both count as no payee and skip the lookup.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(QObject *)
{
    if (campo("CODIGO_FAVORECIDO")->IsNull() || campo("CODIGO_FAVORECIDO")->AsFloat() == 0)
        return;
    // The supplier is part of the condition, so a code that exists only under another supplier is
    // not found.
    const auto conta = common::BuscaRegistro(
        QString::fromLatin1(kContas),
        QStringLiteral("ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA,"
                       " DIGITO_CONTA, NOME, TIPO_PESSOA_FAVORECIDO"),
        QStringLiteral("CODIGO_FAVORECIDO"), QStringLiteral("CODIGO_FORNECEDOR = :fornecedor"),
        campo("CODIGO_FAVORECIDO")->Value(), {{QStringLiteral("fornecedor"), campo("CODIGO_FORNECEDOR")->Value()}});
    // Both outcomes below write to the title, so it has to be in edit mode before they part.
    editaSeNecessario();
    const char *const mostrados[] = {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV",
                                     "CONTA_CORRENTE_FAV"};
    // The shown fields are blanked before the warning, so the old payee's data does not stand
    // beside a rejected code. Abort then ends the handler, and btnFavorecidoClick too when it was
    // the caller.
    if (!conta) {
        for (const char *c : mostrados)
            campo(c)->Clear();
        vcl::MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), vcl::MsgType::Warning,
                        vcl::mbOK);
        rtl::Abort();
    }
    const auto v = [&conta](const char *nome) { return conta->ParamByName(QLatin1String(nome))->AsString(); };
    campo("RAZAO_FAVORECIDO")->SetAsString(v("RAZAO_SOCIAL"));
    campo("CGC_FAVORECIDO")->SetAsString(v("CGC"));
    // The fields on the page take joined texts, bank 123 named ABC becoming 123-ABC, while the
    // _CCE fields below keep number and digit apart.
    campo("BANCO_FAV")->SetAsString(v("CODIGO_BANCO") + u'-' + v("NOME"));
    campo("CODIGO_AGENCIA_FAV")->SetAsString(v("AGENCIA") + u'-' + v("DIGITO_AGENCIA"));
    campo("CONTA_CORRENTE_FAV")->SetAsString(v("CONTA") + u'-' + v("DIGITO_CONTA"));
    campo("CODIGO_BANCO_FAVORECIDO_CCE")->SetAsString(v("CODIGO_BANCO"));
    campo("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(v("TIPO_PESSOA_FAVORECIDO"));
    campo("CONTA_FAVORECIDO_CCE")->SetAsString(v("CONTA"));
    campo("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(v("DIGITO_CONTA"));
    campo("AGENCIA_FAVORECIDO_CCE")->SetAsString(v("AGENCIA"));
    campo("DIGITO_AGENCIA_CCE")->SetAsString(v("DIGITO_AGENCIA"));
    MostraTipoFavorecido(v("TIPO_PESSOA_FAVORECIDO"));
}

// Fits the tax id to the kind of payee: J gives the caption CNPJ, and other values, an empty one
// included, give CPF.
void TF_Titulo_Pagar_Detalhe::MostraTipoFavorecido(const QString &tipo)
{
    lblCNPJ->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The query is closed before its parameter changes, so that Open fetches the mask of the new
    // kind and not the rows of the last one.
    Q_Aux.Close();
    Q_Aux.ParamByName(QStringLiteral("TIPO_ENTIDADE"))->SetAsString(tipo);
    Q_Aux.Open();
    // A kind without a row gets an empty mask, and the tax id then shows as stored.
    campo("CGC_FAVORECIDO")->EditMask = Q_Aux.IsEmpty() ? QString() : Q_Aux.FieldByName(QStringLiteral("MASCARA"))->AsString();
    // The tax id shows anew in the mask of its kind.
    CgcFavorecido->setDataField(CgcFavorecido->DataField());
}

} // namespace quira::payables
