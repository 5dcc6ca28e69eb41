// "historico CHAVE ARQUIVO.pdf": one title's payment history as the title detail prints
// it. The library's list (ex_titulo_pagar) is worked from outside: every title searched,
// the title made current and opened by "Altera", the detail's "Histórico Pagamento" tab
// brought up by its tab and its "Imprime" clicked, the preview printed to the file by the
// print dialog's file printer; the detail is then left by "Sair", the list closed.

#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verb_session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

struct Historico {
    QString falha;      // what the clerk would be told; empty when the pages were written
    bool impresso = false;
    int lancamentos = 0;
    int paginas = 0;
};

// Inside the detail's loop: the history tab's receipts counted and printed.
void imprimeHistorico(QWidget *detalhe, const QString &pdf, Historico &h)
{
    QWidget *aba = host::controlOf<QWidget>(detalhe, "TabSheet3");
    host::clickTabOf(aba);
    h.lancamentos = host::controlOf<QAbstractItemView>(aba, "DBGrid1")->model()->rowCount();
    host::WhenShown preview(QStringLiteral("F_Preview"), [&](QWidget *w) {
        h.impresso = true;
        h.paginas = host::printPreviewToPdfPrinter(w, pdf);
    });
    auto *imprime = host::controlOf<QAbstractButton>(aba, "b_imprimir");
    // The detail offers no printing of a history without receipts; in its own words:
    if (!imprime->isEnabled()) {
        h.falha = QStringLiteral("Não há Dados para Imprimir! ");
        return;
    }
    imprime->click();
}

Historico historico(QWidget *lista, qlonglong chave, const QString &pdf)
{
    Historico h;
    const QString falha = host::inTitleDetail(lista, chave, [&](QWidget *detalhe) { imprimeHistorico(detalhe, pdf, h); });
    if (!falha.isEmpty())
        h.falha = falha;
    return h;
}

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
    if (const QString motivo = host::whyNotWritable(arquivo); !motivo.isEmpty())
        return host::failed(motivo);
    host::VerbSession verb(options);
    Historico h;
    const host::TitleListRun lista = host::inTitleList(verb.library(), [&](QWidget *l) {
        h = historico(l, chave, destino.absoluteFilePath());
    });
    if (!lista.failure.isEmpty())
        return host::failed(lista.failure);
    if (!h.falha.isEmpty())
        return host::failed(h.falha);
    if (!lista.shown || !h.impresso || h.paginas == 0 || verb.problemsReported())
        return host::kVerbFailed;
    QTextStream(stdout) << destino.absoluteFilePath() << "\n"
                        << h.lancamentos << " lançamento(s), " << h.paginas << " página(s)\n";
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("historico", "historico CHAVE ARQUIVO.pdf",
                "grava em PDF o histórico de pagamento de um título, como a tela de detalhe o imprime", runHistorico);
