// "&Atualizar Fornecedor": the account, or the Pix key, typed on the row goes back to the
// supplier's register at once, so the supplier's next titles start from it. The register
// never takes an empty value over one it holds, nor what the row may not store: the
// destination of a title approved or stamped is what its row holds until the approval is
// undone, and an account typed over it would reach every later title of the supplier.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/common/convert_error.h"
#include "src/modality/chave_pix.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <optional>

namespace quira::modality {

namespace {

const QString kConfirma = QStringLiteral(
    "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?");
const QString kErroAtualizar = QStringLiteral("Erro ao atualizar os dados do fornecedor. (%1)");
const QString kNaoAtualizou = QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (%1)");
const QString kAtualizados = QStringLiteral("Dados atualizados!");
const QString kNadaParaAtualizar =
    QStringLiteral("Não há dados de conta corrente ou chave PIX para atualizar no cadastro do fornecedor.");

// The supplier's whole account is replaced in one statement, so bank, branch, account and digits
// cannot end up half old and half new.
const char *const kSqlConta =
    "UPDATE QUIRA_MAT.FORNECEDOR SET codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia,"
    " digito_agencia = :digito_agencia, conta_corrente_fornecedor = :conta_corrente_fornecedor,"
    " digito_conta_corrente = :digito_conta_corrente WHERE codigo_fornecedor = :codigo_fornecedor";
const char *const kSqlChave =
    "UPDATE QUIRA_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, chave_pix = :chave_pix"
    " WHERE codigo_fornecedor = :codigo_fornecedor";

// A number typed as text: digits only, as the register stores it.
qlonglong numero(const db::TField *f)
{
    // A missing field reads as empty text, which the conversion below refuses just as it refuses
    // letters.
    const QString texto = f ? f->AsString().trimmed() : QString();
    bool ok = false;
    // Leading zeros are lost here: "0012" gives 12. Text that is empty, holds a separator or
    // exceeds 64 bits leaves ok false.
    const qlonglong n = texto.toLongLong(&ok);
    if (!ok)
        common::raiseNotAnInteger(texto);
    return n;
}

// What the row holds of `colunas`, as stored; none when it is not stored.
std::optional<QVariantList> guardadas(const QVariant &linha, const QStringList &colunas)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    // The column names become part of the statement text, so callers must pass fixed names and
    // never typed text; only the row's id is bound. TIPO_CHAVE and CHAVE_PIX give "SELECT
    // TIPO_CHAVE, CHAVE_PIX FROM ...".
    q.SQL.SetText(QStringLiteral("SELECT %1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :linha")
                      .arg(colunas.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("linha"))->SetValue(linha);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    QVariantList valores;
    // Values keep the order of the names asked for, because the caller pairs the two lists by
    // index.
    for (const QString &c : colunas)
        valores << q.FieldByName(c)->Value();
    return valores;
}

// "Aprovado" or "Vistado" for a title whose approval holds its rows' destination.
QString aprovacaoQueGuarda(const QVariant &titulo)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT SITUACAO_APROVACAO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    q.Open();
    // A title that is not found counts as one with no approval, and both give an empty answer,
    // which the caller takes as leave to go on.
    const QString situacao = q.IsEmpty() ? QString() : q.Fields[0]->AsString();
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    return situacao == QLatin1String("V") ? QStringLiteral("Vistado") : QString();
}

// Compared as the save compares them: numbers without their leading zeros, texts without
// the blanks around them and their case.
QString comparavel(const QVariant &valor)
{
    // Null, empty and blank text all become the same empty text, so a field cleared on screen
    // equals a null in the table.
    QString texto = valor.isNull() ? QString() : valor.toString().trimmed().toUpper();
    // The last character always stays: "0012" becomes "12" and "000" becomes "0", which still
    // differs from an empty value.
    while (texto.size() > 1 && texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);
    return texto;
}

// Both the bank and the modality must match: 341 with "45" is true, while 341 with "01" or bank 1
// with "45" is false and takes the account path.
bool pagamentoPix(int banco, const QString &modalidade)
{
    return (banco == 341 || banco == 237 || banco == 41 || banco == 637)
        && (modalidade == QLatin1String("45") || modalidade == QLatin1String("47"));
}

} // namespace

// Asks first, then sends either the Pix key or the account to the register, never both, depending
// on the bank and modality the row has now.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(QObject *)
{
    if (vcl::MessageDlg(kConfirma, vcl::MsgType::Information, vcl::mbYesNo) != vcl::mrYes)
        return;
    try {
        if (pagamentoPix(bancoModalidade(), Modalidade()))
            atualizaChaveFornecedor();
        else
            AtualizaContaFornecedor();
    } catch (const std::exception &e) {
        // Failures of the UPDATE itself are reported inside the two methods called above; what
        // arrives here comes from the steps around it, such as a branch that is not a number or a
        // failed read of the title.
        vcl::MessageDlg(kNaoAtualizou.arg(vcl::errorMessage(e)), vcl::MsgType::Warning, vcl::mbOK);
        // Raised from the handler, so it leaves the click instead of being caught by the same try.
        rtl::Abort();
    }
}

// Returns true when the update must stop, after telling the user why. A title that is neither
// approved nor stamped passes without reading the row; otherwise each given column on screen is
// compared with what the table holds now.
bool TF_Titulo_Pagar_Detalhe_Modalidade::recusaDestinoNaoGuardado(const QStringList &colunas)
{
    const QString aprovacao = aprovacaoQueGuarda(campo(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    if (aprovacao.isEmpty())
        return false;
    // The id's old value finds the row as it was stored, and the values come from a fresh query,
    // not from the dataset, whose fields may hold edits not yet saved.
    const auto valores = guardadas(campo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->OldValue(), colunas);
    // The first column that differs ends the check, so the user gets one message however many were
    // changed. A branch typed as "0012" over a stored 12 is no change.
    for (qsizetype i = 0; valores && i < colunas.size(); ++i)
        if (comparavel(campo(colunas[i])->Value()) != comparavel(valores->at(i))) {
            vcl::MessageDlg(QStringLiteral("Atenção! O destino do pagamento (banco, agência, conta, tipo de conta, chave "
                                           "Pix, código de barras, favorecido e valor) não pode ser alterado com o Título "
                                           "%1, caso necessário desfaça o processo de aprovação!")
                                .arg(aprovacao),
                            vcl::MsgType::Error, vcl::mbOK);
            return true;
        }
    return false;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::atualizaChaveFornecedor()
{
    // The key box's exit handler is called by hand, since it has to run before the key is compared
    // and read below.
    DBM_chave_pixExit(controle(QStringLiteral("DBM_chave_pix")));
    if (recusaDestinoNaoGuardado({QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX")}))
        return;
    db::TField *tipo = campo(QStringLiteral("TIPO_CHAVE"));
    db::TField *chave = campo(QStringLiteral("CHAVE_PIX"));
    // Type and key are needed together: a key without its type, or a type without its key, leaves
    // the register as it is.
    if (interno::vazio(tipo) || interno::vazio(chave)) {
        vcl::MessageDlg(kNadaParaAtualizar, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlChave));
    q.ParamByName(QStringLiteral("tipo_chave"))->SetAsString(tipo->AsString());
    // The key is converted according to the type written beside it, so the two parameters must
    // come from the same row.
    q.ParamByName(QStringLiteral("chave_pix"))
        ->SetAsString(ChavePixComoGuardada(TipoChavePixDoCodigo(tipo->AsString()), chave->AsString()));
    // The supplier is taken from the title, not from the modality row.
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(valorTitulo(QStringLiteral("Codigo_Fornecedor")));
    // A failed UPDATE is reported and ends here, so the click handler neither shows a second
    // message nor aborts.
    try {
        q.ExecSQL();
    } catch (const std::exception &e) {
        vcl::MessageDlg(kErroAtualizar.arg(vcl::errorMessage(e)), vcl::MsgType::Error, vcl::mbOK);
    }
}

// Checks for missing data first, then for a destination that approval holds, and only then
// converts and writes. The two digits are not part of the first check, as an account may have
// none.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *agencia = campo(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"));
    db::TField *conta = campo(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"));
    // A Pix row gave up its account: its empty fields must not wipe the register's.
    if (interno::vazio(banco) || interno::vazio(agencia) || interno::vazio(conta)) {
        vcl::MessageDlg(kNadaParaAtualizar, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    // The digits are compared too, so changing only a check digit on an approved title is also
    // refused.
    if (recusaDestinoNaoGuardado({QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                  QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                  QStringLiteral("DIGITO_CONTA_FORNECEDOR")}))
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlConta));
    // A value that is not a whole number stops the method here, before anything is sent to the
    // database.
    q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(numero(banco));
    q.ParamByName(QStringLiteral("codigo_agencia"))->SetValue(numero(agencia));
    q.ParamByName(QStringLiteral("conta_corrente_fornecedor"))->SetValue(numero(conta));
    // The digits travel as text and skip the number conversion, so a letter used as a check digit
    // is not refused.
    const db::TField *digitoAgencia = campo(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"));
    const db::TField *digitoConta = campo(QStringLiteral("DIGITO_CONTA_FORNECEDOR"));
    q.ParamByName(QStringLiteral("digito_agencia"))->SetAsString(digitoAgencia ? digitoAgencia->AsString() : QString());
    q.ParamByName(QStringLiteral("digito_conta_corrente"))->SetAsString(digitoConta ? digitoConta->AsString() : QString());
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(valorTitulo(QStringLiteral("Codigo_Fornecedor")));
    try {
        q.ExecSQL();
    } catch (const std::exception &e) {
        vcl::MessageDlg(kErroAtualizar.arg(vcl::errorMessage(e)), vcl::MsgType::Error, vcl::mbOK);
        // Without this return the message of success would follow the message of failure.
        return;
    }
    vcl::MessageDlg(kAtualizados, vcl::MsgType::Warning, vcl::mbOK);
}

} // namespace quira::modality
