#pragma once
// A row's verdict and how it lands in the grid: "OK" with the payment date, "REJEITADO"
// without one, scheduled only (AGENDAMENTO), blocked until the company authorizes it,
// a transfer whose money came back, an answer no table explains, or an item an earlier
// return confirmed already.

#include "src/returns/return_row.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace quira::returns {

enum class Verdict { None, Ok, Scheduled, Rejected, Blocked, Returned, ToCheck, AlreadyConfirmed };

inline const QString kSituacaoOk = QStringLiteral("OK");
inline const QString kSituacaoRejeitado = QStringLiteral("REJEITADO");
inline const QString kSituacaoBloqueado = QStringLiteral("BLOQUEADO");
inline const QString kSituacaoDevolvido = QStringLiteral("DEVOLVIDO");
inline const QString kSituacaoAConferir = QStringLiteral("A CONFERIR");
inline const QString kSituacaoJaConfirmado = QStringLiteral("JÁ CONFIRMADO");
// A row whose item another answer decides: it keeps its codes and carries no verdict.
inline const QString kSituacaoRespondidoDeNovo = QStringLiteral("RESPONDIDO DE NOVO");

// `paymentDate` is asked only for "OK"; a date that does not convert ends the read there.
void applyVerdict(ReturnRow &row, Verdict verdict, const std::function<QDate()> &paymentDate);

// A row left without a verdict because another answer decides its item.
void markAnsweredAgain(ReturnRow &row);

bool anyCode(const QStringList &codes, const QString &code);

} // namespace quira::returns
