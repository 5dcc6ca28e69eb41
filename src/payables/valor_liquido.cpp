/*
 * Works out what a title costs on a given day. The charges build up first on the value less its
 * rebate, then the discounts come off, and the boleto fee is added last. It keeps no state, and
 * the date comes in as a parameter.
 */
#include "src/payables/valor_liquido.h"

namespace quira::payables {

namespace {

const rtl::Currency kZero;

// A weekend due date paid on the following Monday is not late.
QDate vencimentoDeReferencia(const QDate &vencimento, const QDate &hoje)
{
    // The shift holds on Mondays only: a title due on Saturday is on time on Monday, but three
    // days late on Tuesday.
    if (hoje.dayOfWeek() != Qt::Monday)
        return vencimento;
    if (vencimento.dayOfWeek() == Qt::Saturday)
        return vencimento.addDays(2);
    if (vencimento.dayOfWeek() == Qt::Sunday)
        return vencimento.addDays(1);
    return vencimento;
}

} // namespace

rtl::Currency ValorLiquido(const DadosValorLiquido &t, const QDate &hoje)
{
    if (t.baixado)
        return kZero;
    const rtl::Currency base = t.abatimento > kZero ? t.valor - t.abatimento : t.valor;

    rtl::Currency multa, moraDiaria;
    // Without a due date there is nothing to be late for.
    if (t.vencimentoOriginal.isValid()) {
        const QDate referencia = vencimentoDeReferencia(t.vencimentoOriginal, hoje);
        if (hoje > referencia) {
            if (t.multa > kZero)
                multa = t.multa;
            // Five days late at 0.30 a day adds 1.50.
            if (t.moraDiaria > kZero)
                moraDiaria = t.moraDiaria * referencia.daysTo(hoje);
        }
    }
    const rtl::Currency juros = t.valorJuros > kZero ? t.valorJuros : kZero;
    const rtl::Currency corrigido = base + multa + moraDiaria + juros;

    rtl::Currency desconto;
    // The last day still counts. A percentage is taken on the full value, before the rebate: 5% of
    // 200.00 is 10.00.
    if (t.dataDesconto.isValid() && t.dataDesconto >= hoje && t.desconto > kZero)
        desconto = t.descTipoDesconto == QLatin1String("%") ? t.desconto * t.valor / 100 : t.desconto;

    rtl::Currency descontoDiario;
    // Paying four days early at 1.50 a day takes off 6.00.
    if (t.vencimentoOriginal.isValid() && t.vencimentoOriginal > hoje && t.descontoDiario > kZero)
        descontoDiario = t.descontoDiario * hoje.daysTo(t.vencimentoOriginal);

    rtl::Currency resultado;
    // With a rebate the two discounts do not add up: the dated one replaces the daily one. Without
    // it both come off.
    if (t.abatimento > kZero)
        resultado = desconto > kZero ? corrigido - desconto : corrigido - descontoDiario;
    else
        resultado = corrigido - desconto - descontoDiario;
    return resultado + t.taxaBoleto;
}

} // namespace quira::payables
