// "historico CHAVE ARQUIVO.pdf": one title's payment history as the detail prints it,
// without the window: the title as the list reads it, its receipts and settled totals,
// and the summary's lines as the detail shows them for its currencies.

#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/module_database.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/historico_pagamento.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/pdf_book.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace quira::payables;

int runHistorico(const host::HostOptions &options, const QStringList &args)
{
    const QString uso = QStringLiteral("uso: quira-host historico CHAVE ARQUIVO.pdf");
    const host::VerbArgs line(args, uso, {});
    if (line.positional().size() != 2)
        line.refuse();
    const qlonglong chave = host::wholeNumber(line.positional().at(0), QStringLiteral("a chave do título"), uso);
    if (chave <= 0)
        line.refuse(QStringLiteral("%1: a chave do título deve ser maior que zero.").arg(chave));
    const QString arquivo = line.positional().at(1);
    host::refuseStandardOutput(arquivo, uso);
    const QFileInfo destino(arquivo);
    if (!destino.absoluteDir().exists())
        return host::failed(QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
    host::ModuleDatabase database(options);
    try {
        db::TQuery titulo(QStringLiteral("Data_Base"));
        titulo.SQL.SetText(DesignSqlTituloPagar());
        DefineParametrosBusca(titulo, 0, quira::common::UsuarioBanco(), double(chave), true, true, true);
        PreparaConsultaTitulos(titulo, PesquisaTitulo{});
        titulo.Open();
        if (titulo.IsEmpty())
            return host::failed(QStringLiteral("Título %1 não encontrado.").arg(chave));
        db::TQuery baixa(QStringLiteral("Data_Base")), config(QStringLiteral("Data_Base")),
            resumo(QStringLiteral("Data_Base"));
        AbreBaixa(baixa, QString::fromUtf8(sql::Baixa), chave);
        if (baixa.IsEmpty())
            return host::failed(QStringLiteral("Não há Dados para Imprimir! "));
        config.SQL.SetText(QString::fromUtf8(sql::ConfigQuira));
        resumo.SQL.SetText(QString::fromUtf8(sql::Resumo));
        AbreResumo(config, resumo, chave);
        const LegendasResumo legendas = CalculaLegendasResumo(
            LeCifrasDoResumo(chave), titulo.FieldByName(QStringLiteral("CIFRA"))->AsString());
        const auto relatorio = RelatorioHistoricoPagamento(titulo, baixa, resumo, legendas);
        const report::PreparedReport paginas = relatorio->prepare();
        report::exportPdf(paginas, arquivo);
        QTextStream(stdout) << destino.absoluteFilePath() << "\n"
                            << baixa.RecordCount() << " lançamento(s), " << paginas.pageCount() << " página(s)\n";
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("historico", "historico CHAVE ARQUIVO.pdf",
                "grava em PDF o histórico de pagamento de um título, como a tela de detalhe o imprime", runHistorico);
