#include "tests/remittance/sqlite_batch.h"

#include "platform/db/query.h"

namespace quira::remittance::testing {

namespace {
const char *kSchema[] = {
    "attach ':memory:' as QUIRA_FIN",
    "attach ':memory:' as QUIRA_MAT",
    "attach ':memory:' as QUIRA",
    "create table QUIRA.CONFIG_QUIRA (VALIDAR_CNPJ_CPF integer)",
    "insert into QUIRA.CONFIG_QUIRA values (1)",
    "create table QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR integer primary key, CODIGO_FORNECEDOR integer,"
    " NUMERO_TITULO text, DATA_BAIXA real)",
    "create table QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR integer primary key, TIPO_PESSOA text, RAZAO_SOCIAL text)",
    "create table QUIRA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR real, CODIGO_FORNECEDOR real, OBSERVACAO text,"
    " SEQUENCIAL_PAGAMENTO real, USUARIO text)",
    "create table QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO integer primary key, DATA_PAGAMENTO text,"
    " NUMERO_PAGAMENTO integer, SEQUENCIAL_CONTA_CORRENTE integer, RAZAO_SOCIAL_EMPRESA text, CODIGO_BANCO integer,"
    " LEIAUTE_PAGFOR text, NOME_ARQUIVO text, SITUACAO text)",
    "create table QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE integer,"
    " SEQUENCIAL_PAGA_ELETRONICO integer, DIRETORIO_ARQUIVO_REMESSA text, TIPO_INSCRICAO_EMPRESA text,"
    " CNPJ_EMPRESA text, CODIGO_AGENCIA text, NUMERO_CONTA text, DIGITO_CONTA text, RAZAO_SOCIAL_EMPRESA text,"
    " ENDERECO text, CIDADE text, CEP text, COMPLEMENTO_CEP text, UF text)",
    "create table QUIRA_FIN.ITEM_BATCH (SEQUENCIAL_PAGAMENTO integer, TIPO text, SEQUENCIAL_TITULO_PAGAR integer,"
    " CODIGO_FORNECEDOR integer, NUMERO_TITULO text, SEQUENCIAL_ITEM_PAGAMENTO integer, FINALIDADE_DOC text,"
    " MODALIDADE_PAGAMENTO text, DATA_PAGAMENTO_SEM_FORMATO text, DATA_VENCIMENTO_SEM_FORMATO text,"
    " DATA_VENCIMENTO_ORIGINAL text, VALOR_BRUTO real, VALOR_DOCUMENTO real, DESPESAS real, DIAS_ATRASO integer,"
    " MULTA real, VALOR_MORA real, CGC_FORNECEDOR text, RAZAO_SOCIAL_FAVORECIDO text, TIPO_PESSOA_FAVORECIDO text,"
    " CNPJ_FAVORECIDO text, CODIGO_BANCO_FORNECEDOR text, CODIGO_AGENCIA_FORNECEDOR text, CONTA_CORRENTE text,"
    " DIGITO_CONTA_CORRENTE text, ENDERECO_FORNECEDOR text, BAIRRO_FORNECEDOR text, CIDADE_FORNECEDOR text,"
    " CEP_FORNECEDOR text, UF_FORNECEDOR text, EMAIL_FORNECEDOR text, DIGITO_CODIGO_BARRA text,"
    " FATOR_VENCIMENTO text, CAMPO_LIVRE text)",
    "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO values (77, '2026-12-15', 12, 5, 'Quira Indústria Ltda', 341,"
    " 'CNAB 240', null, 'A')",
    "insert into QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PAGA_ELETRONICO)"
    " values (6, 40)",
};

// The items with the totals the host's outer query adds.
const char *kSqlArquivo =
    "select V.*, count(*) over () as QTD_PAGAMENTOS, sum(V.VALOR_BRUTO) over () as VALOR_TOTAL"
    " from QUIRA_FIN.ITEM_BATCH V where V.SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"
    " and :data_pagamento is not null";
const char *kSqlLote =
    "select FINALIDADE_DOC, MODALIDADE_PAGAMENTO, row_number() over (order by FINALIDADE_DOC, MODALIDADE_PAGAMENTO)"
    " as NUMERO_LOTE, count(*) over () as QTDE_LOTES from (select distinct FINALIDADE_DOC, MODALIDADE_PAGAMENTO"
    " from QUIRA_FIN.ITEM_BATCH where SEQUENCIAL_PAGAMENTO = :sequencial_pagamento and FINALIDADE_DOC is not null)";
const char *kSqlRemessa =
    "select coalesce(max(cast(substr(NOME_ARQUIVO, -2) as integer)) + 1, 0) as REMESSA"
    " from QUIRA_FIN.PAGAMENTO_ELETRONICO where NOME_ARQUIVO is not null and :data is not null";
} // namespace

SqliteBatch::SqliteBatch()
{
    database.Params.Add(QStringLiteral("PATH=:memory:"));
    database.Open();
    for (const char *sql : kSchema)
        exec(QString::fromUtf8(sql));
    exec(QStringLiteral("insert into QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO values (5, 7, '%1/', '02',"
                        " '11.222.333/0001-81', '0350', '12345', '7', 'Quira Indústria Ltda', 'Rua das Flores 100',"
                        " 'São Paulo', '01310', '100', 'SP')")
             .arg(dir.path()));
    for (db::TQuery *q : {&qPagamento, &qParametro, &qArquivo, &qRemessa, &qLote})
        q->SetDatabaseName(QStringLiteral("Data_Base"));
    qPagamento.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 77"));
    qParametro.SQL.SetText(QStringLiteral(
        "select * from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 5"));
    qRemessa.SQL.SetText(QString::fromUtf8(kSqlRemessa));
    qLote.SQL.SetText(QString::fromUtf8(kSqlLote));
    qPagamento.Open();
    qParametro.Open();
    form = {nullptr, &qPagamento, &qParametro, &qArquivo, &qRemessa, &qLote, QString::fromUtf8(kSqlArquivo)};
}

SqliteBatch::~SqliteBatch()
{
    for (db::TQuery *q : {&qPagamento, &qParametro, &qArquivo, &qRemessa, &qLote})
        q->Close();
    database.Close();
}

void SqliteBatch::exec(const QString &sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.ExecSQL();
}

QVariant SqliteBatch::value(const QString &sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

void SqliteBatch::addItems(int items)
{
    database.StartTransaction();
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "insert into QUIRA_FIN.ITEM_BATCH values (77, 'D', :titulo, 500, :numero, :item, '20', :modalidade,"
        " '2026-12-15', '2026-12-15', '2026-12-15', :valor, :documento, 0, 0, 0, 0, '11.444.777/0001-61',"
        " 'Fornecedora Ação Ltda', 'J', '11.444.777/0001-61', :banco, '1234', '98765', '1X', 'Av. São João 1500',"
        " 'Centro', 'Ribeirão Preto', '14010-100', 'SP', 'financeiro@acao.com.br', '3', '1001',"
        " '0000912345678901234567000')"));
    for (int i = 1; i <= items; ++i) {
        const char *modality = i % 11 == 0 ? "31" : i % 7 == 0 ? "41" : "01";
        q.ParamByName(QStringLiteral("titulo"))->SetValue(i);
        q.ParamByName(QStringLiteral("numero"))->SetValue(QStringLiteral("NF-%1").arg(i));
        q.ParamByName(QStringLiteral("item"))->SetValue(100000 + i);
        q.ParamByName(QStringLiteral("modalidade"))->SetValue(QString::fromLatin1(modality));
        q.ParamByName(QStringLiteral("valor"))->SetValue(double(100 + i % 900) + 0.35);
        q.ParamByName(QStringLiteral("documento"))->SetValue(double(100 + i % 900) + 0.35);
        q.ParamByName(QStringLiteral("banco"))->SetValue(i % 3 == 0 ? QStringLiteral("341") : QStringLiteral("237"));
        q.ExecSQL();
    }
    database.Commit();
}

} // namespace quira::remittance::testing
