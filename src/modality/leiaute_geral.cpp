/*
 * Gives the fixed cut of a boleto's 44-digit bar code and turns its four-digit due-date factor
 * into a calendar date. The column names are derived from the same static table as the rows, so
 * the two cannot disagree. The factor's numbering repeats, so one factor can mean several dates:
 * the candidates are listed and the one nearest a reference date wins.
 */
#include "src/modality/leiaute_geral.h"

#include "platform/rtl/clock.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quira::modality {

const QList<LinhaLeiaute> &LinhasLeiauteGeral()
{
    static const QList<LinhaLeiaute> linhas{
        {1, QStringLiteral("Banco"), QStringLiteral("CODIGO_BANCO"), 1, 3},
        {2, QStringLiteral("Moeda"), QStringLiteral("MOEDA"), 4, 1},
        {3, QStringLiteral("Dígito do código de barras"), QStringLiteral("DIGITO_CODIGO_BARRA"), 5, 1},
        {4, QStringLiteral("Fator de vencimento"), QStringLiteral("FATOR_VENCIMENTO"), 6, 4},
        {5, QStringLiteral("Valor"), QStringLiteral("VALOR_DOCUMENTO"), 10, 10},
        {6, QStringLiteral("Campo livre"), QStringLiteral("CAMPO_LIVRE"), 20, 25},
    };
    return linhas;
}

QStringList ColunasLeiauteGeral()
{
    QStringList colunas;
    for (const LinhaLeiaute &l : LinhasLeiauteGeral())
        colunas << l.nomeCampo;
    return colunas;
}

QDate VencimentoDoFator(const QString &fator, const QDate &vencimentoTitulo)
{
    static const QDate base(1997, 10, 7);
    static const QDate reinicio(2025, 2, 22);
    bool numero = false;
    const int n = fator.toInt(&numero);
    if (fator.size() != 4 || !numero || n < 1000)
        return {};
    // A slip falls due near the day it is typed, or near its title's due date, however
    // long ago the title was issued.
    QList<QDate> perto{rtl::Clock::workstationToday()};
    if (vencimentoTitulo.isValid())
        perto << vencimentoTitulo;
    const auto distancia = [&perto](const QDate &d) {
        qint64 menor = std::numeric_limits<qint64>::max();
        for (const QDate &p : perto)
            menor = std::min(menor, std::llabs(p.daysTo(d)));
        return menor;
    };
    QList<QDate> datas;
    // Factor 1000 gives 03/07/2000 here, then 22/02/2025 and 14/10/2049 from the first two turns
    // of the loop; with today in 2026 and no title date, 22/02/2025 wins.
    if (const QDate d = base.addDays(n); d < reinicio)
        datas << d;
    // Each cycle after the first runs 9000 days, from factor 1000 to 9999.
    for (int ciclo = 0; ciclo < 12; ++ciclo)
        datas << reinicio.addDays(qint64(n - 1000) + qint64(ciclo) * 9000);
    // The loop adds its dates unconditionally, so the list is never empty here; on a tie the
    // earlier date wins, as min_element keeps the first.
    return *std::min_element(datas.begin(), datas.end(),
                             [&distancia](const QDate &a, const QDate &b) { return distancia(a) < distancia(b); });
}

} // namespace quira::modality
