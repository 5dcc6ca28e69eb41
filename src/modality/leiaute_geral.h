#pragma once
// The layout every boleto shares, whatever bank issued it (FEBRABAN's bar code of the
// "ficha de compensação"): bank 1-3, currency 4, general check digit 5, due-date factor
// 6-9, amount 10-19 and the free field 20-44. It cuts a slip whose bank has no bar-code
// type of its own, or whose type has no rows: the row then gets the slip's bank, amount
// and due date, and nothing of what each bank keeps in its free field. The due date is
// the factor's, which no layout row can cut, for every slip.

#include "src/modality/leiaute_codbar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace quira::modality {

// The rows of the general layout over the 44-digit bar code (a typed line is cut by its
// rebuilt bar code).
const QList<LinhaLeiaute> &LinhasLeiauteGeral();
// The columns they fill.
QStringList ColunasLeiauteGeral();

// The column of the slip's due date, which the factor gives.
inline const QString kColunaVencimentoBoleto = QStringLiteral("DATA_VENCIMENTO_BOLETO");
inline const QString kDescricaoVencimentoBoleto = QStringLiteral("Vencimento");

// The date a due-date factor (positions 6-9) stands for: days from 07/10/1997 up to
// 21/02/2025 (factor 9999), then again from 1000 on 22/02/2025, and again after every
// 9999. Of the dates a factor can be, the one nearest today or `vencimentoTitulo` (the
// title's due date, when it has one). A factor below 1000 (0000: a slip without due date)
// stands for no date.
QDate VencimentoDoFator(const QString &fator, const QDate &vencimentoTitulo);

} // namespace quira::modality
