#include "src/modality/copia_config_boleto.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace quira::modality {

namespace {

// The new type takes the source's name but never its default flag; its fields keep
// order, names and positions under new keys, all for the destination bank. A source
// type deleted meanwhile copies nothing.
const char *const kSqlCopia =
    "BEGIN\n"
    "  :id_tipo_codbar_novo := QUIRA_FIN.SQ_TIPO_CODBAR.NEXTVAL;\n"
    "  INSERT INTO QUIRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
    "  SELECT :id_tipo_codbar_novo, :codigo_banco_destino, DESCRICAO, 0 FROM QUIRA_FIN.TIPO_CODBAR\n"
    "   WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem;\n"
    "  INSERT INTO QUIRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO,\n"
    "                                       NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
    "  SELECT QUIRA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, T.ID_TIPO_CODBAR, :codigo_banco_destino, C.ORDEM, C.DESCRICAO,\n"
    "         C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO\n"
    "    FROM QUIRA_FIN.CONFIG_BOLETO C, QUIRA_FIN.TIPO_CODBAR T\n"
    "   WHERE C.ID_TIPO_CODBAR = :id_tipo_codbar_origem AND T.ID_TIPO_CODBAR = :id_tipo_codbar_novo\n"
    "   ORDER BY C.TIPO, C.ORDEM;\n"
    "END;";

const char *const kSqlPesquisaBanco =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM QUIRA_FIN.BANCO"
    " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY NOME";

QVariant nomeDoBanco(double codigo)
{
    return common::BuscaValor(QStringLiteral("QUIRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                              QString(), codigo);
}

} // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget *parent) : TFilter(parent)
{
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    resize(520, 180);
    auto *form = new QFormLayout(Client);
    lbBancoOrigem = new vcl::TLabel(QStringLiteral("lbBancoOrigem"));
    lbTipoCodBar = new vcl::TLabel(QStringLiteral("lbTipoCodBar"));
    form->addRow(QStringLiteral("Banco Origem"), lbBancoOrigem);
    form->addRow(QStringLiteral("Tipo CodBar"), lbTipoCodBar);
    edtBanco = new vcl::TNumEdit(QStringLiteral("edtBanco"));
    edtBanco->setDecimals(0);
    edtBanco->setShowSeparator(false);
    edtBanco->setMaximumWidth(90);
    b_banco = new vcl::TSpeedButton(QStringLiteral("b_banco"), QStringLiteral("..."), QStringLiteral("Pesquisa Banco"));
    lbBancoDestino = new vcl::TLabel(QStringLiteral("lbBancoDestino"));
    auto *destino = new QHBoxLayout;
    destino->addWidget(edtBanco);
    destino->addWidget(b_banco);
    destino->addWidget(lbBancoDestino, 1);
    form->addRow(QStringLiteral("Banco Destino"), destino);
    vcl::events(b_banco).OnClick = [this](QObject *s) { b_bancoClick(s); };
    vcl::events(edtBanco).OnExit = [this](QObject *s) { edtBancoExit(s); };
    vcl::events(edtBanco).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { edtBancoKeyDown(s, k, m); };
}

void TF_Copia_Config_Boleto::b_bancoClick(QObject *)
{
    auto *dialogo = framework::F_PesquisaGlobal;
    dialogo->Query.Close();
    dialogo->Query.SQL.SetText(QString::fromUtf8(kSqlPesquisaBanco));
    dialogo->ResultField = 2;
    dialogo->WordSearch = true;
    const QVariant codigo = dialogo->Open();
    if (codigo.isNull())
        return;
    edtBanco->setValue(codigo.toDouble());
    edtBancoExit(edtBanco);
}

void TF_Copia_Config_Boleto::edtBancoExit(QObject *)
{
    const double codigo = edtBanco->Value();
    lbBancoDestino->setText(codigo == 0 ? QString() : nomeDoBanco(codigo).toString());
}

void TF_Copia_Config_Boleto::edtBancoKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F3)
        b_banco->click();
}

void TF_Copia_Config_Boleto::B_OKClick(QObject *)
{
    // The tool button takes no focus: the code being typed is read first.
    vcl::clearActiveControl(this);
    const double destino = edtBanco->Value();
    if (nomeDoBanco(destino).isNull()) {
        vcl::MessageBox(QStringLiteral("Banco Destino informado (%1) não encontrado !\r\nInforme um Banco válido!")
                            .arg(qint64(destino)),
                        vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
        edtBanco->setFocus();
        rtl::Abort();
    }
    copia();
    Close();
}

void TF_Copia_Config_Boleto::copia()
{
    db::TQuery bloco(QStringLiteral("Data_Base"));
    db::TDatabase &database = bloco.Database();
    if (!database.InTransaction())
        database.StartTransaction();
    try {
        bloco.SQL.SetText(QString::fromLatin1(kSqlCopia));
        bloco.ParamByName(QStringLiteral("id_tipo_codbar_origem"))->SetAsFloat(idTipoCodBarOrigem);
        bloco.ParamByName(QStringLiteral("codigo_banco_destino"))->SetAsFloat(edtBanco->Value());
        bloco.ParamByName(QStringLiteral("id_tipo_codbar_novo"))->SetAsFloat(0);
        bloco.ExecSQL();
    } catch (const std::exception &e) {
        vcl::MessageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + vcl::errorMessage(e),
                        vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
        if (database.InTransaction())
            database.Rollback();
    }
    if (database.InTransaction())
        database.Commit();
}

} // namespace quira::modality
