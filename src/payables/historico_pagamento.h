#pragma once
// The payment history of a title: what the summary of the tab "Histórico Pagamento"
// shows per currency (captions, which "Liquidado" rows, where "Em Aberto" stands) and
// the printed history. The detail screen and the host's "historico" verb share both.

#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class TDataSet;
class TQuery;
}
namespace report {
class Report;
}

namespace quira::payables {

// The currency symbols the summary's captions are made of; `existe` false when the
// configuration has no row.
struct CifrasDoResumo {
    bool existe = false;
    QString nacional, estrangeira1, internacional1, internacional2;
    int contaMoedaInternacional = 0;
};

// What the summary shows. Rows are counted from 0 ("Original") to 5 ("Em Aberto" in its
// own place); "Em Aberto" moves up into row 3 when no foreign row stands above it.
struct LegendasResumo {
    QString moedaNacional = QStringLiteral("Moeda Nacional");
    QString moedaEstrangeira;      // empty: left as the currency panels set it
    QString liquidadoNacional = QStringLiteral("Liquidado");
    QString liquidado1 = QStringLiteral("Liquidado");
    QString liquidado2 = QStringLiteral("Liquidado");
    bool mostraLiquidadoNacional = true;
    bool mostraLiquidado1 = true;
    bool mostraLiquidado2 = true;
    int linhaEmAberto = 5;
    bool ajustaPaineis = false;    // the currency panels follow the title's currency
    // Whether row 0 to 5 shows (5 being "Em Aberto", wherever it stands): a "Liquidado"
    // row shows when it is not hidden and stands above "Em Aberto", since the summary is
    // cut just below that.
    bool linhaVisivel(int linha) const;
};

// The history of a title on `texto` (the full one, or the one filtered to the payments no
// modality row covers), as of the server's day.
void AbreBaixa(db::TQuery &baixa, const QString &texto, const QVariant &chave);
// The configuration with the first two foreign currencies the title was paid in, and the
// settled totals per currency that follow from them.
void AbreResumo(db::TQuery &config, db::TQuery &resumo, const QVariant &chave);

// The symbols for a title (:sequencial_titulo_pagar).
CifrasDoResumo LeCifrasDoResumo(const QVariant &chave);
// The summary from those symbols and the symbol of the title's own currency.
LegendasResumo CalculaLegendasResumo(const CifrasDoResumo &cifras, const QString &cifraDoTitulo);

// The printed history: the title's row (company, supplier, due date, number, value,
// net value), one line per receipt of `baixa`, and the settled totals of `resumo`; the
// "Liquidado" lines follow what the summary shows.
std::unique_ptr<report::Report> RelatorioHistoricoPagamento(db::TDataSet &titulo, db::TDataSet &baixa,
                                                            db::TDataSet &resumo, const LegendasResumo &legendas);

// Where the summary lines of the printed history stand, in inches from the band's top.
inline constexpr double kTopoLiquidadoNacional = 0.6979;
inline constexpr double kTopoLiquidadoEstrangeiro = 0.8646;
inline constexpr double kTopoEmAberto = 1.0313;

} // namespace quira::payables
