#include "host/payment/payment_sending.h"

#include "host/module_library.h"
#include "include/quirafin/exports.h"

#include "platform/db/field.h"

#include <QFileDialog>

namespace host {

namespace payment_sql {

const QString pagamento = QStringLiteral(
    "select V.*, TO_CHAR(V.DATA_PAGAMENTO, 'YYYYMMDD') as DATA_PAGAMENTO_ARQUIVO from QUIRA_FIN.V_PAGAMENTO_ELETRONICO V"
    " where V.SITUACAO = :situacao and V.TIPO = 'E' order by V.DATA desc, V.DATA_PAGAMENTO desc");

const QString parametro = QStringLiteral(
    "select P.*, E.RAZAO_SOCIAL as RAZAO_SOCIAL_EMPRESA,"
    " case when E.TIPO_PESSOA = 'J' then '02' else '01' end as TIPO_INSCRICAO_EMPRESA, C.CNPJ as CNPJ_EMPRESA,"
    " C.IDENTIFICACAO_EMPRESA, C.CONTA_COMPLEMENTAR, C.CODIGO_CONVENIO_PAGFOR as CODIGO_CONVENIO_PAGAMENTO,"
    " A.CODIGO_BANCO, B.NOME as BANCO, A.CODIGO_AGENCIA, A.DIGITO_AGENCIA, A.NOME as AGENCIA,"
    " A.ENDERECO as ENDERECO_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA, C.NOME_CONTA,"
    " E.ENDERECO || ' ' || E.NUMERO as ENDERECO, E.CIDADE, E.UF, replace(substr(E.CEP, 1, 5), '-', '') as CEP,"
    " replace(substr(E.CEP, 6, 4), '-', '') as COMPLEMENTO_CEP, B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.VERSAO_LEIAUTE_LOTE_PAGFOR,"
    " B.VERSAO_LEIAUTE_ARQUIVO, B.DENSIDADE_GRAVACAO_PAGFOR"
    " from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
    " join QUIRA_FIN.CONTA_CORRENTE C on C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
    " join QUIRA_FIS.EMPRESA E on E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    " join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    " left join QUIRA_FIN.BANCO B on B.CODIGO_BANCO = A.CODIGO_BANCO"
    " where P.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");

// The title items of the batch with everything the writers read; the text ends in its
// open WHERE on alias V so that the writers can narrow it to one lot.
const QString arquivo = QStringLiteral(
    "select V.*, count(*) over () as QTD_PAGAMENTOS, sum(V.VALOR_BRUTO) over () as VALOR_TOTAL,"
    " case when V.DIAS_ATRASO > 0 then V.DIAS_ATRASO * V.MORA_DIARIA else 0 end as VALOR_MORA"
    " from (select 'D' as TIPO, I.SEQUENCIAL_PAGAMENTO, I.SEQUENCIAL_ITEM_PAGAMENTO, T.SEQUENCIAL_TITULO_PAGAR,"
    " T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.CODIGO_FORNECEDOR, F.TIPO_PESSOA, F.RAZAO_SOCIAL as RAZAO_SOCIAL_FORNECEDOR,"
    " F.CGC as CGC_FORNECEDOR, F.ENDERECO || ' ' || F.NUMERO as ENDERECO_FORNECEDOR, F.BAIRRO as BAIRRO_FORNECEDOR,"
    " F.CIDADE as CIDADE_FORNECEDOR, F.CEP as CEP_FORNECEDOR, F.UF as UF_FORNECEDOR, F.EMAIL as EMAIL_FORNECEDOR,"
    " F.FONE as FONE_FORNECEDOR, M.MODALIDADE_PAGAMENTO, M.DESCRICAO_MODALIDADE, M.FINALIDADE_DOC,"
    " M.CODIGO_BANCO_FAVORECIDO as CODIGO_BANCO_FORNECEDOR, M.CODIGO_AGENCIA_FAVORECIDO as CODIGO_AGENCIA_FORNECEDOR,"
    " M.DIGITO_AGENCIA_FAVORECIDO as DIGITO_AGENCIA_FORNECEDOR, M.CONTA_CORRENTE_FAVORECIDO as CONTA_CORRENTE,"
    " M.DIGITO_CONTA_FAVORECIDO as DIGITO_CONTA_CORRENTE,"
    " coalesce(M.RAZAO_SOCIAL_FAVORECIDO, F.RAZAO_SOCIAL) as RAZAO_SOCIAL_FAVORECIDO,"
    " coalesce(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) as TIPO_PESSOA_FAVORECIDO,"
    " coalesce(M.CNPJ_CPF_FAVORECIDO, F.CGC) as CNPJ_FAVORECIDO,"
    " M.RAZAO_SOCIAL_PAGADOR, M.TIPO_PESSOA_PAGADOR, M.CNPJ_CPF_PAGADOR, M.RAZAO_SOCIAL_SACADOR,"
    " M.TIPO_PESSOA_SACADOR, M.CNPJ_CPF_SACADOR, M.VALOR as VALOR_BRUTO, M.VALOR_DOCUMENTO, M.CARTEIRA,"
    " M.NOSSO_NUMERO, M.FATOR_VENCIMENTO, M.CAMPO_LIVRE, M.DIGITO_CODIGO_BARRA, M.CODIGO_BARRA_BOLETO,"
    " M.LINHA_DIGITAVEL_BOLETO, M.VALOR_HONORARIO, M.TIPO_CHAVE, M.CHAVE_PIX, M.PIX_QRCODE, BF.CODIGO_ISPB,"
    " M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE, M.NOME_CONTRIBUINTE, M.CODIGO_RECEITA_TRIBUTO,"
    " M.NUMERO_REFERENCIA_TRIBUTO, M.CODIGO_DIVIDA_ATIVA, M.INSCRICAO_ESTADUAL as INSCRICAO_ESTADUAL_TRIBUTO,"
    " M.NUMERO_PARCELA_NOTIFICACAO, M.EXERCICIO, M.RENAVAM, M.UNIDADE_FEDERATIVA, M.CODIGO_MUNICIPIO, M.PLACA,"
    " M.VALOR_RECEITA_BRUTA_ACUMULADA, M.PAGAMENTO_FGTS, coalesce(M.CODIGO_PARAMETRO_PAG_INSS, 0) as CODIGO_PARAMETRO_PAG_INSS,"
    " T.DATA_VENCIMENTO as DATA_VENCIMENTO_SEM_FORMATO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_DESCONTO as DATA_DESCONTO1,"
    " T.TIPO_DESCONTO, T.DESCONTO, T.DESCONTO_DIARIO, T.DESPESAS, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA,"
    " P.DATA_PAGAMENTO as DATA_PAGAMENTO_SEM_FORMATO,"
    " case when T.DATA_VENCIMENTO_ORIGINAL is null then 0"
    " else cast(P.DATA_PAGAMENTO - T.DATA_VENCIMENTO_ORIGINAL as integer) end as DIAS_ATRASO"
    " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " join QUIRA_FIN.TITULO_PAGAR_MODALIDADE M on M.ID_TITULO_PAGAR_MODALIDADE = T.ID_TITULO_PAGAR_MODALIDADE"
    " join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " left join QUIRA_FIN.BANCO BF on BF.CODIGO_BANCO = M.CODIGO_BANCO_FAVORECIDO"
    // Transfers to the company's own accounts: the destination account's company stands
    // in for the supplier and the payee.
    " union all select 'T', X.SEQUENCIAL_PAGAMENTO, X.ID_ITEM_PAGAMENTO_TRANSF, 0,"
    " substr(X.DOCUMENTO || '/' || X.COMPLEMENTO, 1, 35), X.DOCUMENTO, ED.CODIGO_EMPRESA, 'J', ED.RAZAO_SOCIAL,"
    " ED.CNPJ, ED.ENDERECO || ' ' || ED.NUMERO, null, ED.CIDADE, ED.CEP, ED.UF, null, null,"
    " X.MODALIDADE_PAGAMENTO, ' ', X.FINALIDADE_DOC,"
    " AD.CODIGO_BANCO, AD.CODIGO_AGENCIA, AD.DIGITO_AGENCIA, CD.NUMERO_CONTA, CD.DIGITO_CONTA,"
    " ED.RAZAO_SOCIAL, 'J', ED.CNPJ, null, null, null, null, null, null, X.VALOR, X.VALOR, 0, null, 0,"
    " X.TIPO_DOCUMENTO, 0, null, null, 0, null, null, null, null,"
    " null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, 0,"
    " P.DATA_PAGAMENTO, P.DATA_PAGAMENTO, null, 'P', 0, 0, 0, 0, 0, 0, P.DATA_PAGAMENTO, 0"
    " from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"
    " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO"
    " join QUIRA_FIN.CONTA_CORRENTE CD on CD.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_DESTINO"
    " join QUIRA_FIN.AGENCIA AD on AD.SEQUENCIAL_AGENCIA = CD.SEQUENCIAL_AGENCIA"
    " join QUIRA_FIS.EMPRESA ED on ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA) V"
    " where V.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and :data_pagamento is not null");

const QString remessa = QStringLiteral(
    "select coalesce(max(cast(substr(NOME_ARQUIVO, length(NOME_ARQUIVO) - 1, 2) as integer)) + 1, 0) as REMESSA"
    " from QUIRA_FIN.PAGAMENTO_ELETRONICO where NOME_ARQUIVO is not null"
    " and cast(DATA_PAGAMENTO as integer) = cast(:data as integer)");

const QString lote = QStringLiteral(
    "select FINALIDADE_DOC, MODALIDADE_PAGAMENTO,"
    " row_number() over (order by FINALIDADE_DOC, MODALIDADE_PAGAMENTO) as NUMERO_LOTE,"
    " count(*) over () as QTDE_LOTES"
    " from (select distinct M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO"
    " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " join QUIRA_FIN.TITULO_PAGAR_MODALIDADE M on M.ID_TITULO_PAGAR_MODALIDADE = T.ID_TITULO_PAGAR_MODALIDADE"
    " where I.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and M.FINALIDADE_DOC is not null"
    " union select distinct X.FINALIDADE_DOC, X.MODALIDADE_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"
    " where X.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and X.FINALIDADE_DOC is not null)");

} // namespace payment_sql

PaymentSending::PaymentSending()
{
    for (db::TQuery *q : {&m_pagamento, &m_parametro, &m_arquivo, &m_remessa, &m_lote})
        q->SetDatabaseName(QStringLiteral("Host_Base"));
    m_pagamento.SQL.SetText(payment_sql::pagamento);
    m_parametro.SQL.SetText(payment_sql::parametro);
    m_remessa.SQL.SetText(payment_sql::remessa);
    m_lote.SQL.SetText(payment_sql::lote);
    m_form = {nullptr, &m_pagamento, &m_parametro, &m_arquivo, &m_remessa, &m_lote, payment_sql::arquivo};
    m_dialog.OpenDialog1.Execute = [](TOpenDialog &dialog) {
        const QString chosen = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Arquivo de remessa"),
                                                            dialog.FileName,
                                                            QStringLiteral("Remessa (*.%1)").arg(dialog.DefaultExt));
        if (chosen.isEmpty())
            return false;
        dialog.FileName = chosen;
        return true;
    };
}

PaymentSending::~PaymentSending() = default;

bool PaymentSending::selectBatch(qint64 sequencialPagamento, const QString &situacao)
{
    m_pagamento.Close();
    m_pagamento.ParamByName(QStringLiteral("situacao"))->SetValue(situacao);
    m_pagamento.Open();
    if (!m_pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), sequencialPagamento))
        return false;
    m_parametro.Close();
    m_parametro.ParamByName(QStringLiteral("sequencial_conta_corrente"))
        ->SetValue(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value());
    m_parametro.Open();
    return true;
}

bool PaymentSending::send(ModuleLibrary &library, const char *entryName)
{
    using Entry = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);
    const Entry entry = library.entryAs<Entry>(entryName);
    if (!entry)
        return false;
    PagamentoBancoHostForm *form = &m_form;
    entry(&form, &m_dialog);
    return true;
}

QString PaymentSending::fileName()
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("select NOME_ARQUIVO, SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                 " where SEQUENCIAL_PAGAMENTO = :pagamento"));
    q.ParamByName(QStringLiteral("pagamento"))
        ->SetValue(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->Value());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
}

QString PaymentSending::situacao()
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = :pagamento"));
    q.ParamByName(QStringLiteral("pagamento"))
        ->SetValue(m_pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->Value());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

} // namespace host
