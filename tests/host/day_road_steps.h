#pragma once
// The steps of a payment's day in the ERP that the tests of the day's road take alike,
// on a database file or on a server: each by the clerk's clicks and keys. A step that
// fails stops with a fatal failure; call it inside ASSERT_NO_FATAL_FAILURE.

#include "host/host_session.h"
#include "host/main_window.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace quira::test::day_road {

inline const QString kItauAccount = QStringLiteral("341 - BANCO ITAU SA · Ag. 0350-0 · C/C 12345-1 (Conta Movimento Itaú)");

// In the open "Títulos a pagar" list, a new title typed as a clerk types it: supplier 500,
// number `number`, issued and due today, R$ 1.250,00, saved. `typed` is set once its
// detail showed.
void typeTitleDueToday(QWidget *list, const QString &number, bool &typed);

// On the modality screen, Itaú's kind of service that the credit pays, picked by its caption.
void chooseItauService(QWidget *screen, const QString &service);

// Company 1 asks for two approvals: the clerk QUIRA's click stamps, the manager GERENTE's
// approves; what the screen told each, in `approvals`. QUIRA is logged in again after.
void stampAndApprove(host::MainWindow &window, host::HostSession &session, qint64 title, QStringList &approvals);

// "Lote de pagamentos do dia" of the Itaú account, of this title alone; what it told, in `made`.
void makeDayBatch(host::MainWindow &window, qint64 title, QString &made);

// What Itaú's "Enviar" showed of the batch chosen and what its run told.
struct SentBatch {
    QString bank;    // L_Banco
    QString totals;  // L_Totais
    QString result;  // L_Resultado
    QStringList log; // G_Log's texts
};
// The batch chosen by the keys in Itaú's "Enviar" and sent.
void sendFromItau(host::MainWindow &window, qint64 batch, SentBatch &sent);

// Itaú's answer to the file of `remittance`, its one item paid today, written at `answer`.
void writeItauAnswerPayingItsItem(const QStringList &remittance, const QString &answer);

// The answer's path typed into "Retornos"' file box and entered.
void typeReturnFile(QWidget *screen, const QString &answer);

} // namespace quira::test::day_road
