// The life of a title on the list's query: the defaults of a new title, the checks
// before it is written, the refresh when editing starts, what follows a save, and the
// alteration and deletion from the list.

#include "src/payables/titulo_pagar.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "platform/db/convert.h"
#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/hourglass.h"

namespace quira::payables {

namespace {

db::TField *campo(db::TDataSet &ds, const char *name) { return ds.FieldByName(QLatin1String(name)); }

// A null setting counts as off, and so does a value other than 1; callers need no separate test
// for a setting that was not filled in.
bool configuradoComo1(const char *coluna)
{
    const QVariant v = common::ValorConfiguracao(QLatin1String(coluna));
    return !v.isNull() && v.toInt() == 1;
}

// QUIRA_FIN.ESPECIE_TITULO_USUARIO is matched on the upper-case name, so both queries against it
// take the user from here. The audit log and USUARIO_CRIACAO keep the name as the connection gives
// it.
QString usuarioMaiusculo() { return common::UsuarioBanco().trimmed().toUpper(); }

// The days back a title of origin "D" may be issued (0: no window).
int janelaEmissao()
{
    const QVariant v = common::BuscaValor(QStringLiteral("QUIRA_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"),
                                          QStringLiteral("NOME"), {}, QStringLiteral("p$dias_emissao_titulo_avulso"));
    // The fraction is dropped, so 5.7 gives 5 days. A negative parameter comes back as it is;
    // habilitarDataEmissao treats it like 0, since it asks for more than zero.
    return v.isNull() ? 0 : int(v.toDouble());
}

// A null amount gives empty text and not 0,00, so the log descriptions tell a value that was not
// filled in from a real zero.
QString valorFormatado(const db::TField *f)
{
    return f->IsNull() ? QString() : report::formatNumber(f->AsCurrency(), QStringLiteral("###,###,##0.00"));
}

QVariant razaoSocial(const QVariant &empresa)
{
    return common::BuscaValor(QStringLiteral("QUIRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("CODIGO_EMPRESA"), {}, empresa);
}

// The query takes the company alone and names no user, so a difference between users can come only
// from what QUIRA.EMPRESAS_PERMITIDAS itself shows to the connection.
bool permitida(const QVariant &empresa)
{
    return ValorDaConsulta(QStringLiteral("SELECT COUNT(*) FROM QUIRA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :empresa"),
                 {empresa})
               .toInt() > 0;
}

// A payee code that is empty or not positive names no payee.
QVariant favorecido(const QVariant &codigo)
{
    // Null, 0 and -1 all become the same null, and a real code becomes a double. Two codes can
    // then be compared directly: a change from null to 0 is no change of payee, while 15 to 16 is.
    return codigo.isNull() || codigo.toDouble() <= 0 ? QVariant() : QVariant(codigo.toDouble());
}

} // namespace

// The issue date is open to choice just while a title is being inserted, with an origin that
// begins with "D" and a window above zero. Q_TituloPagarBeforePost uses the same answer to decide
// whether to check the date, so a title under edit is not held to the window.
bool TF_Titulo_Pagar::habilitarDataEmissao(db::TDataSet &dataSet)
{
    return dataSet.State() == db::dsInsert && campo(dataSet, "ORIGEM")->AsString().startsWith(u'D')
           && janelaEmissao() > 0;
}

// Writes the text gathered in log as one audit row, dated by the database server. With the setting
// off it returns at once and leaves log as it was.
void TF_Titulo_Pagar::Registra_Log_Quira(QString &log, const QString &action, const QString &form)
{
    if (!configuradoComo1("ativa_log_auditoria"))
        return;
    try {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("INSERT INTO QUIRA.LOG_QUIRA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                                     " VALUES (:usuario, SYSDATE, :form, :action, :observacao)"));
        q.ParamByName(QStringLiteral("usuario"))->SetAsString(common::UsuarioBanco());
        q.ParamByName(QStringLiteral("form"))->SetAsString(form);
        q.ParamByName(QStringLiteral("action"))->SetAsString(action);
        q.ParamByName(QStringLiteral("observacao"))->SetAsString(log);
        q.ExecSQL();
    } catch (const std::exception &) {
        // The audit log never stops the work it records.
    }
    // Reached after a failed insert as well as a good one, so the same text is not carried into
    // the next action's record.
    log.clear();
}

// Fills a new row before the user sees it. The key is drawn from the sequence here, not at the
// post, so queries and the detail can use it while the title is still unsaved; an insert given up
// leaves a gap in the numbers.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::TDataSet &ds)
{
    campo(ds, "SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR")));
    const int atual = common::EmpresaAtual();
    // Zero from empresaEscolhida means no company was chosen, and the title then goes to the
    // current company.
    const int empresa = empresaEscolhida() != 0 ? empresaEscolhida() : atual;
    campo(ds, "CODIGO_EMPRESA")->SetAsInteger(empresa);
    campo(ds, "RAZAO_SOCIAL_EMPRESA")->SetValue(razaoSocial(empresa));
    // The default collection company is looked up by the current company, not by the one chosen
    // for the title. A null answer falls back to the current company itself.
    const QVariant local = ValorDaConsulta(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM QUIRA_FIN.PARAMETROS"
                                                " WHERE CODIGO_EMPRESA = :empresa"),
                                 {atual});
    const QVariant codigoLocal = local.isNull() ? QVariant(atual) : local;
    campo(ds, "CODIGO_EMPRESA_LOCAL")->SetValue(codigoLocal);
    campo(ds, "RAZAO_SOCIAL_LOCAL")->SetValue(razaoSocial(codigoLocal));
    campo(ds, "CODIGO_USUARIO")->SetAsInteger(common::CodigoUsuario());
    // Origin "D" is what lets habilitarDataEmissao open the issue date on this row when a window
    // is set.
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("D"));
    campo(ds, "USUARIO_CRIACAO")->SetAsString(common::UsuarioBanco());
    campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    for (const char *name : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                             "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        campo(ds, name)->SetAsFloat(0);
    // The letter and the sign say the same thing and must agree. The sign is the one that counts
    // at the post, where the letter is worked out again from it.
    campo(ds, "TIPO_DESCONTO")->SetAsString(QStringLiteral("P"));
    campo(ds, "DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));

    // Picks the default kind among those granted to the user: DUP first, then TIT, then the lowest
    // key. With key 1 of another code, key 3 as TIT and key 7 as DUP, the title starts with 7. A
    // user with no kinds gets key 0 and an empty code and description.
    db::TQuery especie(QStringLiteral("Data_Base"));
    especie.SQL.SetText(QStringLiteral(
        "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO"
        "  FROM QUIRA_FIN.ESPECIE_TITULO E"
        "  JOIN QUIRA_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE U.USUARIO = :usuario"
        " ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, E.SEQUENCIAL_ESPECIE_TITULO"));
    especie.ParamByName(QStringLiteral("usuario"))->SetAsString(usuarioMaiusculo());
    especie.Open();
    campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie.IsEmpty() ? QVariant(0) : especie.Fields[0]->Value());
    campo(ds, "CODIGO_ESPECIE")->SetValue(especie.IsEmpty() ? QVariant() : especie.Fields[1]->Value());
    campo(ds, "DESCRICAO_ESPECIE_TITULO")->SetValue(especie.IsEmpty() ? QVariant() : especie.Fields[2]->Value());

    const QVariant indice = common::BuscaValor(QStringLiteral("QUIRA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                               QStringLiteral("CODIGO_EMPRESA"), {}, empresa);
    campo(ds, "CODIGO_INDICE")->SetValue(indice);
    campo(ds, "DESCRICAO_INDICE")->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                                               QStringLiteral("CODIGO_INDICE"), {}, indice));
    // These four follow VALOR's format, so a change made to that one field is picked up here at
    // the next insert.
    for (const char *name : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        campo(ds, name)->DisplayFormat = campo(ds, "VALOR")->DisplayFormat;
    // The post compares the issue date with this same workstation clock, so a default left
    // untouched falls on the last day of the window and passes, as long as the day has not turned.
    campo(ds, "DATA_EMISSAO")->SetAsDate(rtl::Clock::workstationToday());
}

// Completes the row and checks it just before it is written. Order matters: derived fields are set
// ahead of the checks that read them, and a refusal stops the write. Several checks go to the
// database, so they judge what is stored there and not what the list loaded earlier.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::TDataSet &ds)
{
    // The insert state is gone once the row is written, so it is noted here for
    // Q_TituloPagarAfterPost. It is set on each attempt, which overwrites what a refused post may
    // have left behind.
    m_postandoNovo = ds.State() == db::dsInsert;
    using vcl::MsgType;
    const QVariant chave = campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value();
    if (campo(ds, "MODALIDADE_PAGAMENTO")->AsString().isEmpty())
        campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("00"));
    // The test is on the supplier's name, not on the code: a code typed without a name found for
    // it is stopped here, ahead of the queries below that search by CODIGO_FORNECEDOR.
    if (campo(ds, "RAZAO_SOCIAL_FORNECEDOR")->AsString().isEmpty())
        RecusaComMensagem(QStringLiteral("Fornecedor inexistente ou inativo!"), MsgType::Error);
    // Nothing is owed by a title of no value, and a negative one would be a credit paid
    // out as a debt: as a modality row's, its value is above zero.
    if (campo(ds, "VALOR")->IsNull() || campo(ds, "VALOR")->AsCurrency() <= rtl::Currency()) {
        vcl::MessageDlg(QStringLiteral("O valor do título deve ser maior que zero!"), MsgType::Warning, vcl::mbOK);
        if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->DBEdit7->isEnabled()
            && F_Titulo_Pagar_Detalhe->DBEdit7->isVisible())
            F_Titulo_Pagar_Detalhe->DBEdit7->setFocus();
        // Abort ends the post without a message of its own, so the dialog has to come first. The
        // focus is moved beforehand too, because nothing after this line runs.
        rtl::Abort();
    }
    // The key is found again from the code on the row, replacing the key it held. This must stay
    // ahead of the check of kinds allowed to the user, which has to judge the key that will be
    // written.
    campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->SetValue(
        common::BuscaValor(QStringLiteral("QUIRA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                           QStringLiteral("CODIGO_ESPECIE"), {}, campo(ds, "CODIGO_ESPECIE")->Value()));
    // Replaces the text on the row at each post, cut to its first 40 characters. The payee's code
    // is a separate field, CODIGO_FAVORECIDO, and is not touched here.
    campo(ds, "FAVORECIDO")->SetValue(
        ValorDaConsulta(QStringLiteral("SELECT SUBSTR(QUIRA_FIN.DESCRICAO_TITULO(:chave), 1, 40) DESCRICAO FROM DUAL"), {chave}));

    const QString origem = campo(ds, "ORIGEM")->AsString();
    const QVariant empresa = campo(ds, "CODIGO_EMPRESA")->Value();
    // For origin "C" the document number is read as an enrolment number. The count follows
    // enrolment, series and course to the course's company, so it is 0 both for an unknown
    // enrolment and for one of another company.
    if (origem == QLatin1String("C")) {
        const qint64 matricula = db::convert::textToInt(campo(ds, "DOCUMENTO")->AsString());
        const int cursos = ValorDaConsulta(QStringLiteral("SELECT COUNT(*) FROM QUIRA_ACAD.MATRICULA M"
                                                "  JOIN QUIRA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
                                                "  JOIN QUIRA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
                                                " WHERE M.ID_MATRICULA = :matricula AND C.CODIGO_EMPRESA = :empresa"),
                                 {matricula, empresa})
                               .toInt();
        if (cursos == 0)
            RecusaComMensagem(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), MsgType::Error);
    }

    const QVariant local = campo(ds, "CODIGO_EMPRESA_LOCAL")->Value();
    // The limit on the due date applies only when the detail exists and its cost query is open
    // with rows. Without them the title is written with no check of the term.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.Active()
        && !F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.IsEmpty()) {
        db::TQuery prazo(QStringLiteral("Data_Base"));
        prazo.SQL.SetText(QStringLiteral("SELECT DIAS_VENCIMENTO_FUTURO_PAGAR, TRUNC(:vencimento) - TRUNC(:emissao) DIAS"
                                         "  FROM QUIRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :local"));
        prazo.ParamByName(QStringLiteral("vencimento"))->SetValue(campo(ds, "DATA_VENCIMENTO")->Value());
        prazo.ParamByName(QStringLiteral("emissao"))->SetValue(campo(ds, "DATA_EMISSAO")->Value());
        prazo.ParamByName(QStringLiteral("local"))->SetValue(local);
        prazo.Open();
        if (!prazo.IsEmpty()) {
            const int limite = prazo.Fields[0]->AsInteger();
            // The limit is the collection company's, and zero or less turns it off. Times of day
            // are cut before subtracting. With a limit of 90 and an issue on 10 March, 8 June is
            // exactly 90 days and passes, while 9 June is 91 and is refused.
            if (limite > 0 && limite < prazo.Fields[1]->AsFloat())
                RecusaComMensagem(QStringLiteral("Data vencimento maior que %1 dias!").arg(limite), MsgType::Information);
        }
    }

    db::TQuery fornecedor(QStringLiteral("Data_Base"));
    fornecedor.SQL.SetText(QStringLiteral("SELECT SITUACAO, ID_ENTIDADE FROM QUIRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :codigo"));
    fornecedor.ParamByName(QStringLiteral("codigo"))->SetValue(campo(ds, "CODIGO_FORNECEDOR")->Value());
    fornecedor.Open();
    // Two separate marks can stop a supplier: its own status "I", or the inactive state of the
    // entity it points to. A supplier with no entity is judged by its status alone.
    if (!fornecedor.IsEmpty()) {
        if (fornecedor.Fields[0]->AsString() == QLatin1String("I"))
            RecusaComMensagem(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), MsgType::Error);
        if (!fornecedor.Fields[1]->IsNull() && common::EntidadeAtiva(fornecedor.Fields[1]->AsFloat()) == 0)
            RecusaComMensagem(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                             "Entidades! "),
                              MsgType::Error);
    }

    // A title of origin "T" needs a contract unless it carries an exchange contract in either of
    // the two fields tested here. The contract must be of type FO, DP or CG and belong to the
    // title's supplier; a contract with no supplier of its own fits any.
    if (origem == QLatin1String("T") && campo(ds, "CONTRATO_CAMBIO")->AsInteger() == 0
        && campo(ds, "ID_CONTRATO_CAMBIO")->AsFloat() == 0) {
        if (campo(ds, "ID_CONTRATO")->AsFloat() == 0)
            RecusaComMensagem(QStringLiteral("É necessário informar o contrato !"), MsgType::Warning);
        const int contratos = ValorDaConsulta(QStringLiteral(
                                        "SELECT COUNT(*) FROM QUIRA_FIN.CONTRATO C"
                                        "  JOIN QUIRA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
                                        " WHERE C.ID_CONTRATO = :contrato AND TC.TIPO IN ('FO', 'DP', 'CG')"
                                        "   AND (C.CODIGO_FORNECEDOR = :fornecedor OR C.CODIGO_FORNECEDOR IS NULL)"),
                                    {campo(ds, "ID_CONTRATO")->Value(), campo(ds, "CODIGO_FORNECEDOR")->Value()})
                                  .toInt();
        if (contratos == 0)
            RecusaComMensagem(QStringLiteral("Este contrato não pertence a este fornecedor !"), MsgType::Warning);
    }

    // The deduction is not taken from what was typed: it is the sum of the title's recorded
    // occurrences that add to it. Occurrences of 50 and 25 give 75, and with none NVL gives 0, so
    // a typed 30 would become 0.
    const double abatimento =
        ValorDaConsulta(QStringLiteral("SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) FROM QUIRA_FIN.HISTORICO_OCORRENCIA H"
                             "  JOIN QUIRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
                             " WHERE H.SEQUENCIAL_TITULO_PAGAR = :chave AND O.TIPO_COMPLEMENTO = 'N'"
                             "   AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
              {chave})
            .toDouble();
    // An equal value is left alone, so the post does not touch the field when nothing about the
    // deduction changed.
    if (campo(ds, "ABATIMENTO")->IsNull() || campo(ds, "ABATIMENTO")->AsFloat() != abatimento)
        campo(ds, "ABATIMENTO")->SetAsFloat(abatimento);

    // The title's company and its collection company are checked apart, since they may differ: a
    // user allowed in the first may still be refused for the second.
    if (!permitida(empresa))
        RecusaComMensagem(QStringLiteral("Empresa não permitida para este usuário! "), MsgType::Error);
    if (!permitida(local))
        RecusaComMensagem(QStringLiteral("Local de Cobrança não permitido para este usuário! "), MsgType::Error);

    if (campo(ds, "DESCONTO")->AsFloat() != 0 && campo(ds, "DATA_DESCONTO")->IsNull()) {
        vcl::MessageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                       "Desconto. Por favor, verifique!"),
                        MsgType::Error, vcl::mbOK);
        if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->DBDateEdit4->isEnabled()
            && F_Titulo_Pagar_Detalhe->DBDateEdit4->isVisible())
            F_Titulo_Pagar_Detalhe->DBDateEdit4->setFocus();
        rtl::Abort();
    }

    // Uses the same table that supplied the default kind at insert, and the key found again above.
    // It also covers an edit by a user who was not granted the kind another user gave the title.
    const int especies = ValorDaConsulta(QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO"
                                              " WHERE ID_ESPECIE_TITULO = :especie AND USUARIO = :usuario"),
                               {campo(ds, "SEQUENCIAL_ESPECIE_TITULO")->Value(), usuarioMaiusculo()})
                             .toInt();
    if (especies == 0) {
        vcl::MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                        MsgType::Error, vcl::mbOK);
        if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->DBEdit15->isEnabled()
            && F_Titulo_Pagar_Detalhe->DBEdit15->isVisible())
            F_Titulo_Pagar_Detalhe->DBEdit15->setFocus();
        rtl::Abort();
    }

    // Only "%" gives "P". Anything else in the description, an empty one included, is stored as
    // "V", an amount.
    campo(ds, "TIPO_DESCONTO")->SetAsString(campo(ds, "DESC_TIPO_DESCONTO")->AsString() == QLatin1String("%")
                                                ? QStringLiteral("P")
                                                : QStringLiteral("V"));

    if (habilitarDataEmissao(ds)) {
        const QDate hoje = rtl::Clock::workstationToday();
        const QDate inicio = hoje.addDays(-janelaEmissao());
        const QDate emissao = campo(ds, "DATA_EMISSAO")->AsDate();
        // Both ends of the window are allowed. With 5 days and today 20 March, dates from 15 to 20
        // March pass; 14 March, 21 March and an empty date are refused.
        if (campo(ds, "DATA_EMISSAO")->IsNull() || emissao < inicio || emissao > hoje) {
            const QString formato = QStringLiteral("dd/MM/yyyy");
            vcl::MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
                                .arg(inicio.toString(formato), hoje.toString(formato)),
                            QStringLiteral("Atenção"), MsgType::Warning, vcl::mbOK);
            rtl::Abort();
        }
        if (F_Titulo_Pagar_Detalhe)
            F_Titulo_Pagar_Detalhe->DBDateEdit1->setEnabled(false);
    }

    // The account is worked out at each post from the pair of supplier and payee, so it cannot
    // outlive a change of either. With several accounts for the pair the lowest key is taken; with
    // none MIN gives null. Without a payee the field is emptied.
    const QVariant pagador = favorecido(campo(ds, "CODIGO_FAVORECIDO")->Value());
    if (pagador.isNull()) {
        campo(ds, "ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    } else {
        campo(ds, "ID_CONTA_CORRENTE_ENTIDADE")->SetValue(ValorDaConsulta(
            QStringLiteral("SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM QUIRA_FIN.CONTA_CORRENTE_ENTIDADE CCE"
                           " WHERE CCE.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM QUIRA_MAT.FORNECEDOR F"
                           "                           WHERE F.CODIGO_FORNECEDOR = :fornecedor)"
                           "   AND CCE.ID_ENTIDADE_FAVORECIDO = (SELECT P.ID_ENTIDADE FROM QUIRA_MAT.FORNECEDOR P"
                           "                                      WHERE P.CODIGO_FORNECEDOR = :favorecido)"),
            {campo(ds, "CODIGO_FORNECEDOR")->Value(), pagador}));
    }

    // An approved title keeps its payee. The check runs only on an edit that really changes the
    // payee, compared through favorecido so that null and 0 count as the same, and only where
    // payment approval is in use.
    if (ds.State() == db::dsEdit
        && favorecido(campo(ds, "CODIGO_FAVORECIDO")->OldValue()) != favorecido(campo(ds, "CODIGO_FAVORECIDO")->Value())
        && configuradoComo1("APROVACAO_PAGAMENTO")) {
        // Approval and kind are read from the stored title, not from the row being posted. An
        // approval given since the list was loaded is seen, and changing the kind in the same edit
        // does not get round the rule.
        db::TQuery guardado(QStringLiteral("Data_Base"));
        guardado.SQL.SetText(QStringLiteral(
            "SELECT T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO FROM QUIRA_FIN.TITULO_PAGAR T"
            "  JOIN QUIRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave"));
        guardado.ParamByName(QStringLiteral("chave"))->SetValue(chave);
        guardado.Open();
        if (!guardado.IsEmpty() && guardado.Fields[0]->AsString() == QLatin1String("A")
            && guardado.Fields[1]->AsInteger() == 1)
            RecusaComMensagem(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                                             "desfaça o processo de aprovação!"),
                              MsgType::Error);
    }
}

// Sets which origins the detail offers for the row. For origin "O" the whole group is locked; for
// the others the group is open but A, O and L are closed. Called both when editing starts and
// after a post, since the origin on the row may differ between them.
void TF_Titulo_Pagar::origensDoDetalhe(db::TDataSet &ds)
{
    if (!F_Titulo_Pagar_Detalhe)
        return;
    TF_Titulo_Pagar_Detalhe &d = *F_Titulo_Pagar_Detalhe;
    const bool conversao = campo(ds, "ORIGEM")->AsString() == QLatin1String("O");
    d.RG_Origem->setEnabled(!conversao);
    if (!conversao)
        for (const char *letra : {"A", "O", "L"})
            d.setOrigemHabilitada(QLatin1String(letra), false);
    d.desabilita_origem_avulso();
}

// Brings the approval state and due date up to date as editing starts, because the list may have
// been loaded before someone else changed them. It works after the row is in edit, when its fields
// can be written.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::TDataSet &ds)
{
    campo(ds, "VALOR_LIQUIDO")->DisplayFormat = QStringLiteral("##,###,##0.00");
    origensDoDetalhe(ds);
    db::TQuery guardado(QStringLiteral("Data_Base"));
    guardado.SQL.SetText(QStringLiteral(
        "SELECT SITUACAO_APROVACAO,"
        "       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,"
        "       DATA_VENCIMENTO"
        "  FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"));
    guardado.ParamByName(QStringLiteral("chave"))->SetValue(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value());
    guardado.Open();
    // With no stored row there is nothing newer to take, so the row keeps its values.
    if (guardado.IsEmpty())
        return;
    for (const char *name : {"SITUACAO_APROVACAO", "SITUACAO", "DATA_VENCIMENTO"}) {
        const db::TField *stored = guardado.FieldByName(QLatin1String(name));
        // Values are compared as text and written only when they differ, so a row that is already
        // current is not altered by opening it.
        if (campo(ds, name)->AsString() != stored->AsString())
            campo(ds, name)->SetValue(stored->Value());
    }
}

// Keeps the key of a new title for mostraNovoGravado, then lets the detail follow the save. The
// flag is put down before the early return, so it is cleared even without a detail screen.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::TDataSet &ds)
{
    if (m_postandoNovo)
        m_novoGravado = campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value();
    m_postandoNovo = false;
    if (!F_Titulo_Pagar_Detalhe)
        return;
    TF_Titulo_Pagar_Detalhe &d = *F_Titulo_Pagar_Detalhe;
    // Run after the post and not before it, when the title's own row has already been written.
    d.GeraCustoTituloPagar();
    // Where data replication is in use, the company of a saved title can no longer be changed: the
    // edit becomes read-only, takes the button colour to look locked, and its search button is
    // closed.
    if (configuradoComo1("utiliza_replicacao_dados") && !campo(ds, "CODIGO_EMPRESA")->IsNull()) {
        d.DBEdit20->setLinkReadOnly(true);
        d.DBEdit20->setPalette(QPalette(d.palette().color(QPalette::Button)));
        d.b_Empresa->setEnabled(false);
    }
    origensDoDetalhe(ds);
}

// Decides whether the title may go and then removes its dependent rows. The checks come first and
// the deletions last, so a refusal finds nothing removed yet.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::TDataSet &ds)
{
    using vcl::MsgType;
    const QString origem = campo(ds, "ORIGEM")->AsString();
    // Titles of these origins are deleted from their own screens. The test is skipped when
    // v_origem is "O", which is how the conversion's own use of the list passes.
    if (v_origem != QLatin1String("O") && QStringList({"M", "T", "A", "O"}).contains(origem))
        RecusaComMensagem(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                                         "Adiantamentos e Conversão por suas respectivas Telas!"),
                          MsgType::Information);
    const QVariant chave = campo(ds, "SEQUENCIAL_TITULO_PAGAR")->Value();
    if (configuradoComo1("APROVACAO_PAGAMENTO")) {
        // An approval undone takes the steps before it along: only those since count.
        auto conta = [&](const char *tipo) {
            // With steps V 10, A 11, D 12 and V 13, only step 13 is later than the last undoing: A
            // counts 0 and V counts 1, so the title is refused as endorsed. With no D the inner
            // value is 0 and every step counts. The key is named twice in the SQL but given once
            // in the list.
            return ValorDaConsulta(QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO A"
                                        " WHERE A.SEQUENCIAL_TITULO_PAGAR = :chave AND A.TIPO = :tipo"
                                        " AND A.ID_TITULO_PAGAR_APROVACAO > NVL((SELECT MAX(D.ID_TITULO_PAGAR_APROVACAO)"
                                        " FROM QUIRA_FIN.TITULO_PAGAR_APROVACAO D"
                                        " WHERE D.SEQUENCIAL_TITULO_PAGAR = :chave AND D.TIPO = 'D'), 0)"),
                         {chave, QLatin1String(tipo)})
                       .toInt();
        };
        if (conta("A") > 0)
            RecusaComMensagem(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), MsgType::Information);
        if (conta("V") > 0)
            RecusaComMensagem(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), MsgType::Information);
        if (conta("R") > 0)
            RecusaComMensagem(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), MsgType::Information);
    }
    // A title already paid or sent to the bank keeps its row under its payments.
    const int pagamentos =
        ValorDaConsulta(QStringLiteral("SELECT (SELECT COUNT(*) FROM QUIRA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :chave)"
                             "     + (SELECT COUNT(*) FROM QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                             "         WHERE I.SEQUENCIAL_TITULO_PAGAR = :chave) FROM DUAL"),
              {chave})
            .toInt();
    const bool baixado = !ValorDaConsulta(QStringLiteral("SELECT DATA_BAIXA FROM QUIRA_FIN.TITULO_PAGAR"
                                               " WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
                                {chave})
                              .isNull();
    // The settlement date is tested both as stored and as the list holds it, so either one is
    // enough to refuse. The stored one catches a title settled after the list was opened.
    if (pagamentos > 0 || baixado || !campo(ds, "DATA_BAIXA")->IsNull())
        RecusaComMensagem(QStringLiteral("Atenção! Não é permitido excluir um título com pagamentos ou enviado ao banco!"),
                          MsgType::Information);
    // The title's own rows go with it, in the deletion's transaction.
    for (const char *tabela : {"QUIRA_FIN.CUSTO_TITULO_PAGAR", "QUIRA_FIN.TITULO_PAGAR_MODALIDADE",
                               "QUIRA_FIN.HISTORICO_OCORRENCIA", "QUIRA_FIN.TITULO_PAGAR_ANEXOS",
                               "QUIRA_FIN.TITULO_PAGAR_APROVACAO"}) {
        db::TQuery apaga(QStringLiteral("Data_Base"));
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above; the key is still bound.
        apaga.SQL.SetText(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_TITULO_PAGAR = :chave").arg(QLatin1String(tabela)));
        apaga.ParamByName(QStringLiteral("chave"))->SetValue(chave);
        apaga.ExecSQL();
    }
}

// The key is emptied before the detail opens, so that afterwards a filled one can only come from a
// title saved in this call. If the user gives up, it stays null and mostraNovoGravado does
// nothing.
void TF_Titulo_Pagar::B_NovoClick(QObject *)
{
    TF_Titulo_Pagar_Detalhe &d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    d.b_parcela->setEnabled(true);
    m_novoGravado = QVariant();
    d.NovoRegistro(&Q_TituloPagar);
    mostraNovoGravado();
}

// A new title's row holds only what the detail screen typed: the list reads it again as
// its search gives it (currency, state and the rest), or leaves it out where the search
// would not list it, and stands on it.
void TF_Titulo_Pagar::mostraNovoGravado()
{
    // Reopening the list would lose a row still being inserted or edited, so it waits for the
    // browse state. The key is kept in that case.
    if (m_novoGravado.isNull() || Q_TituloPagar.State() != db::dsBrowse)
        return;
    const QVariant chave = m_novoGravado;
    // The member is emptied before the list is reopened and the key carried on in a local copy, so
    // one save leads to one reload.
    m_novoGravado = QVariant();
    vcl::HourGlass wait;
    Q_TituloPagar.Close();
    Q_TituloPagar.Open();
    Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
}

// Opens the title for alteration, or for viewing when it has been approved or endorsed and the
// company does not allow changing such titles.
void TF_Titulo_Pagar::B_AlteraClick(QObject *sender)
{
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe &d = *F_Titulo_Pagar_Detalhe;
    bool altera = campo(Q_TituloPagar, "EXISTE_APROVACAO")->AsInteger() <= 0
                  && campo(Q_TituloPagar, "EXISTE_VISTO")->AsInteger() <= 0;
    if (!altera) {
        // Asked only for a title that has an approval or an endorsement. A nonzero first column
        // permits the alteration, whatever the query's name suggests; no row, or zero, leaves the
        // title for viewing.
        reabreBloqueio(campo(Q_TituloPagar, "CODIGO_EMPRESA")->Value());
        altera = !Q_BloqueiaAlteracaoTitulo.IsEmpty() && Q_BloqueiaAlteracaoTitulo.Fields[0]->AsInteger() != 0;
    }
    const QVariant chave = campo(Q_TituloPagar, "SEQUENCIAL_TITULO_PAGAR")->Value();
    if (altera) {
        d.AtivaOuDesativa = true;
        // Taken before the editing begins, so the log describes the title as it was and not as the
        // user left it.
        Log_Quira = DescricaoAlteracao();
        TF_EntryGrid2::B_AlteraClick(sender);
        d.b_parcela->setEnabled(false);
        d.AlteraRegistro(&Q_TituloPagar);
    } else {
        d.AtivaOuDesativa = false;
        // On the viewing path AlteraRegistro is not called, so the detail is given its table and
        // shown by hand, with AtivaOuDesativa false.
        d.MainTable = &Q_TituloPagar;
        d.ShowModal();
    }
    // Runs after either path. The key was read before the detail was opened, so the totals are for
    // the title the user picked even if the list has since moved to another row.
    d.Q_Total.Close();
    d.Q_Total.ParamByName(QStringLiteral("Chave"))->SetValue(chave);
    d.Q_Total.Open();
}

QString TF_Titulo_Pagar::DescricaoAlteracao()
{
    const auto data = [&](const char *n) { return campo(Q_TituloPagar, n)->AsString(); };
    // The values go in through one call of arg, which replaces the markers in a single pass: a
    // "%1" inside a field's text is not taken for a marker. Chained calls would not keep this.
    return QStringLiteral("Chave: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6; "
                          "Local de cobrança: %7")
        .arg(data("SEQUENCIAL_TITULO_PAGAR"), data("DATA_EMISSAO"), data("DATA_VENCIMENTO"),
             valorFormatado(campo(Q_TituloPagar, "VALOR")), data("DATA_BAIXA"),
             valorFormatado(campo(Q_TituloPagar, "VALOR_PAGO")), data("CODIGO_EMPRESA_LOCAL"));
}

void TF_Titulo_Pagar::B_ExcluiClick(QObject *sender)
{
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe &d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    const auto data = [&](const char *n) { return campo(Q_TituloPagar, n)->AsString(); };
    // Built while the row is still there to be read. Unlike the alteration's text, it identifies
    // the title by its number instead of its key and leaves out the collection company.
    Log_Quira = QStringLiteral("Número: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6")
                    .arg(data("NUMERO_TITULO"), data("DATA_EMISSAO"), data("DATA_VENCIMENTO"),
                         valorFormatado(campo(Q_TituloPagar, "VALOR")), data("DATA_BAIXA"),
                         valorFormatado(campo(Q_TituloPagar, "VALOR_PAGO")));
    TF_EntryGrid2::B_ExcluiClick(sender);
    d.ExcluiRegistro(&Q_TituloPagar);
}

} // namespace quira::payables
