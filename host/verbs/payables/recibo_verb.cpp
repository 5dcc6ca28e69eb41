// "recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf": the payment receipts of the titles
// named, in the layout the installation chose, written to a PDF without the window. The
// titles go under key 0 of QUIRA.CLAUSULA_IN as the list puts its selection there; the
// first one stands for the list's current row. Layouts C and D print the payments of
// the day given, or of the first title's latest payment day as the list proposes it.

#include "host/console_dialogs.h"
#include "host/module_database.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_data_pagamento.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/pdf_book.h"
#include "platform/report/report.h"
#include "platform/vcl/controls.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace quira::payables;

const char *const kUso = "uso: quira-host recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf";

struct Pedido {
    QList<qlonglong> chaves;
    QDate data;
    QString arquivo;
};

Pedido lePedido(const QStringList &args)
{
    const QString uso = QString::fromUtf8(kUso);
    const host::VerbArgs line(args, uso, {{"--data", true}});
    Pedido p;
    if (line.has("--data")) {
        p.data = QDate::fromString(line.value("--data"), QStringLiteral("dd/MM/yyyy"));
        if (!p.data.isValid())
            throw host::UsageError(QStringLiteral("Informe uma data válida ! (%1)").arg(line.value("--data")));
    }
    QStringList resto = line.positional();
    if (resto.size() < 2)
        line.refuse();
    p.arquivo = resto.takeLast();
    host::refuseStandardOutput(p.arquivo, uso);
    for (const QString &a : resto) {
        const qlonglong chave = host::wholeNumber(a, QStringLiteral("a chave do título"), uso);
        if (chave <= 0)
            line.refuse(QStringLiteral("%1: a chave do título deve ser maior que zero.").arg(chave));
        if (!p.chaves.contains(chave))
            p.chaves << chave;
    }
    return p;
}

// The boxes of the receipts printed instead of shown, for as long as the verb runs.
struct CaixasNoConsole {
    host::ConsoleDialogs caixas;
    int antes = vcl::problemsReported();
    CaixasNoConsole() { vcl::setDialogService(&caixas); }
    ~CaixasNoConsole() { vcl::setDialogService(nullptr); }
    bool houveProblema() const { return vcl::problemsReported() > antes; }
};

int runRecibo(const host::HostOptions &options, const QStringList &args)
{
    const Pedido pedido = lePedido(args);
    const QFileInfo destino(pedido.arquivo);
    if (!destino.absoluteDir().exists())
        return host::failed(QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
    host::ModuleDatabase database(options);
    CaixasNoConsole caixas;
    try {
        db::TQuery titulo(QStringLiteral("Data_Base"));
        titulo.SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA"
                                          "  FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"));
        TituloDoRecibo primeiro;
        for (const qlonglong chave : pedido.chaves) {
            titulo.Close();
            titulo.ParamByName(QStringLiteral("chave"))->SetValue(chave);
            titulo.Open();
            if (titulo.IsEmpty())
                return host::failed(QStringLiteral("Título %1 não encontrado.").arg(chave));
            if (chave == pedido.chaves.constFirst())
                primeiro = {titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value(),
                            titulo.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                            titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()};
        }
        quira::common::LimpaClausulaIn(0);
        for (const qlonglong chave : pedido.chaves)
            quira::common::InsereClausulaIn(0, double(chave));

        TF_Titulo_Pagar_DataPagamento dialogo;
        const char leiaute = LeiauteDoRecibo();
        report::Report *relatorio = dialogo.preparaRecibo(leiaute, primeiro, [&] {
            if (pedido.data.isValid())
                dialogo.data_pagamento->setDate(pedido.data);
            return true;
        });
        if (!relatorio)
            return host::kVerbFailed;   // the message is on standard error
        const report::PreparedReport paginas = relatorio->prepare();
        if (paginas.isEmpty())
            return host::failed(QStringLiteral("Não há Dados para Imprimir! "));
        report::exportPdf(paginas, pedido.arquivo);
        QTextStream(stdout) << destino.absoluteFilePath() << "\n"
                            << QStringLiteral("leiaute %1, %2 página(s)\n").arg(QChar::fromLatin1(leiaute)).arg(paginas.pageCount());
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    return caixas.houveProblema() ? host::kVerbFailed : host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("recibo", "recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf",
                "grava em PDF os recibos de pagamento dos títulos, no leiaute configurado", runRecibo);
