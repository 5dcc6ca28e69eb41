// The road of one batch: the demo Itaú batch goes out through our Itaú writer, the bank
// answers it (paid, scheduled and rejected items), and the answer comes back through the
// Itaú reader into the host's return screen, each item found by the reference the
// remittance gave it.

#include "host/payment/payment_sending.h"
#include "host/returns/return_screen.h"
#include "include/quirafin/exports.h"
#include "src/returns/processar_retorno.h"
#include "tests/returns/itau_return_file.h"
#include "tests/returns/test_application.h"
#include "tests/support/db_fixture.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"

#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

// The host's database with the demo rows, and the module's connection on the same
// engine, as DBSync leaves them.
struct DemoDatabase {
    quira::test::DbFixture host{quira::test::DbFixtureOptions{true, QStringLiteral("Host_Base"), {}}};
    db::TDatabase module{QStringLiteral("Data_Base")};
    DemoDatabase() { module.AdoptEngine(host.database().EngineHandle()); }
    ~DemoDatabase() { module.DetachEngine(); }
};

// Sends a demo batch (1, Itaú's, unless told) through the bank's remittance entry; the
// file's path.
using RemittanceExport = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);

QString sendDemoBatch(const QTemporaryDir &folder, vcl::Answerer &answerer, const QString &bank = "itau", int batch = 1,
                      RemittanceExport generate = ex_gera_pagamento_eletronico_itau)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = :pasta"));
    q.ParamByName(QStringLiteral("pasta"))->SetAsString(folder.path() + QLatin1Char('/'));
    q.ExecSQL();
    const host::RemittanceEntry *entry = host::findRemittanceEntry(bank);
    host::PaymentSending sending(*entry, 1);
    sending.dialog().OpenDialog1.Execute = nullptr;
    EXPECT_EQ(sending.selectBatch(batch), host::PaymentSending::Selection::Selected);
    PagamentoBancoHostForm *form = &sending.form();
    generate(&form, &sending.dialog());
    const QString path = folder.path() + QLatin1Char('/') + sending.fileName() + QStringLiteral(".REM");
    EXPECT_EQ(answerer.last().text, "Arquivo " + path + " gerado !");
    return path;
}

// The demo Itaú batch sent, and the bank's answer giving each of its items `outcome`.
QStringList everyItemAnswered(const QTemporaryDir &folder, vcl::Answerer &answerer, const ItauOutcome &outcome)
{
    const QStringList remittance = rtl::readTextLines(sendDemoBatch(folder, answerer));
    QMap<QString, ItauOutcome> outcomes;
    for (int item = 101; item <= 111; ++item)
        outcomes.insert(QString::number(item), outcome);
    return itauReturnFrom(remittance, outcomes);
}

struct Expected {
    QString item;  // SEQUENCIAL_ITEM_PAGAMENTO, the reference the remittance wrote
    QString situacao;
    QDate pagamento;
    int agendamento;
    QString ir1;
};

} // namespace

TEST(ItauRoundTrip, TheBanksAnswerToTheDemoBatchComesBackItemByItem)
{
    application();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    DemoDatabase db;
    QTemporaryDir folder;
    const QStringList remittance = rtl::readTextLines(sendDemoBatch(folder, answerer));
    ASSERT_FALSE(remittance.isEmpty());
    ASSERT_EQ(remittance.first().mid(142, 1), "1");

    const QDate paid(2026, 12, 14), later(2026, 12, 18);
    using O = ItauOutcome;
    const QMap<QString, ItauOutcome> outcomes = {
        {"101", {O::Paid, paid, {}}},          // credit in an Itaú account (A)
        {"102", {O::Scheduled, later, {}}},    // TED (A)
        {"103", {O::Paid, paid, {}}},          // Itaú boleto (J)
        {"104", {O::Rejected, {}, "CF"}},      // another bank's boleto (J)
        {"105", {O::Paid, paid, {}}},          // utility bill (O)
        {"106", {O::Paid, paid, {}}},          // DARF (N)
        {"107", {O::Paid, paid, {}}},          // GPS (N)
        {"108", {O::Scheduled, later, {}}},    // DARF Simples (N)
        {"109", {O::Rejected, {}, "AP"}},      // GARE-SP ICMS (N)
        {"110", {O::Paid, paid, {}}},          // IPVA (N)
        {"111", {O::Paid, paid, {}}},          // DPVAT (N), already confirmed below
    };
    // An item the host already settled from an earlier return is not offered again.
    db.host.exec("update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O' where SEQUENCIAL_ITEM_PAGAMENTO = 111");

    const QString returnPath = folder.filePath("RETORNO.RET");
    rtl::writeTextLines(returnPath, itauReturnFrom(remittance, outcomes));
    host::ReturnScreen screen;
    screen.pathEdit()->setText(returnPath);
    ProcessarRetornoItau(screen.form());

    // The remittance's own box, and the item already settled, named as such.
    ASSERT_EQ(answerer.count(), 2) << answerer.last().text.toStdString();
    EXPECT_TRUE(answerer.last().text.contains("responde de novo por itens que um retorno anterior já confirmou"))
        << answerer.last().text.toStdString();
    const Expected expected[] = {
        {"101", "OK", paid, 0, "00"},
        {"102", "", {}, 1, "BD"},
        {"103", "OK", paid, 0, "00"},
        {"104", "REJEITADO", {}, 0, "CF"},
        {"105", "OK", paid, 0, "00"},
        {"106", "OK", paid, 0, "00"},
        {"107", "OK", paid, 0, "00"},
        {"108", "", {}, 1, "BD"},
        {"109", "REJEITADO", {}, 0, "AP"},
        {"110", "OK", paid, 0, "00"},
        {"111", "JÁ CONFIRMADO", {}, 0, "00"},  // found, and not offered for processing again
    };
    db::TMemTable &grid = screen.grid();
    ASSERT_EQ(grid.RecordCount(), int(std::size(expected)));
    int lastId = 0;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        EXPECT_GT(grid.FieldByName("ID")->AsInteger(), lastId);  // in the file's order
        lastId = grid.FieldByName("ID")->AsInteger();
    }
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        ASSERT_TRUE(grid.Locate("NUMERO_PAGAMENTO", e.item));
        auto text = [&](const char *column) { return grid.FieldByName(column)->AsString(); };
        const qint64 title = e.item.toLongLong() - 100;
        EXPECT_EQ(text("SITUACAO"), e.situacao);
        EXPECT_EQ(grid.FieldByName("DATA_PAGAMENTO")->IsNull() ? QDate() : grid.FieldByName("DATA_PAGAMENTO")->AsDate(),
                  e.pagamento);
        EXPECT_EQ(grid.FieldByName("AGENDAMENTO")->AsInteger(), e.agendamento);
        EXPECT_EQ(text("IR1"), e.ir1);
        EXPECT_EQ(text("NUMERO_TITULO"), QString::number(title));
        EXPECT_EQ(grid.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt(), title);
        EXPECT_EQ(grid.FieldByName("CODIGO_BANCO")->AsInteger(), 341);
        EXPECT_EQ(grid.FieldByName("VALOR_DOCUMENTO")->AsFloat(),
                  db.host.value(QString("select VALOR from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = %1")
                                    .arg(title)).toDouble());
    }
    ProcessarRetornoHostForm &form = screen.form();
    EXPECT_EQ(form.TipoConfirmacao, 0);  // a payment was confirmed
    EXPECT_EQ(form.Label8->text(), "Confirmação de Pagamentos");
    EXPECT_TRUE(form.b_processa->isEnabled());
}

TEST(ItauRoundTrip, AnAnswerThatOnlySchedulesLeavesNothingToSettle)
{
    application();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    DemoDatabase db;
    QTemporaryDir folder;
    const QString returnPath = folder.filePath("AGENDA.RET");
    rtl::writeTextLines(returnPath, everyItemAnswered(folder, answerer, {ItauOutcome::Scheduled, QDate(2026, 12, 18), {}}));
    host::ReturnScreen screen;
    screen.pathEdit()->setText(returnPath);
    ProcessarRetornoItau(screen.form());

    db::TMemTable &grid = screen.grid();
    EXPECT_EQ(grid.RecordCount(), 11);
    for (grid.First(); !grid.Eof(); grid.Next()) {
        EXPECT_EQ(grid.FieldByName("SITUACAO")->AsString(), "");
        EXPECT_TRUE(grid.FieldByName("DATA_PAGAMENTO")->IsNull());
        EXPECT_EQ(grid.FieldByName("AGENDAMENTO")->AsInteger(), 1);
    }
    EXPECT_EQ(screen.form().TipoConfirmacao, 1);
    EXPECT_EQ(screen.form().Label8->text(), "Confirmação de Agendamento");
    EXPECT_FALSE(screen.form().b_processa->isEnabled());
}

namespace {

// Banco do Brasil's answer that pays every item of our remittance, at FEBRABAN's places:
// "00" at 231-232, the real payment date (A 155-162, J 145-152, O 100-107; N's own date
// stays) and, in a credit, the real amount (163-177) as asked (120-134).
QStringList allPaidFebrabanAnswer(const QStringList &remittance, const QString &ddmmyyyy)
{
    QStringList answer;
    for (QString line : remittance) {
        if (line.mid(7, 1) == QLatin1String("0"))
            line.replace(142, 1, QStringLiteral("2"));
        if (line.mid(7, 1) == QLatin1String("3") && !(line.at(13) == u'J' && line.mid(17, 2) == QLatin1String("52"))
            && line.at(13) != u'B') {
            line.replace(230, 2, QStringLiteral("00"));
            const QChar segment = line.at(13);
            if (segment == u'A') {
                line.replace(154, 8, ddmmyyyy);
                line.replace(162, 15, line.mid(119, 15));
            } else if (segment == u'J') {
                line.replace(144, 8, ddmmyyyy);
            } else if (segment == u'O') {
                line.replace(99, 8, ddmmyyyy);
            }
        }
        answer << line;
    }
    return answer;
}

} // namespace

// Banco do Brasil's file writes a transfer's number bare: batch 5's transfer to the
// company's BB investment account, numbered as the item that pays title 501 into a
// supplier's account, comes back as the transfer, and the title's item as the title's.
TEST(BrasilRoundTrip, ATransferNumberedAsATitlesItemComesBackAsTheTransfer)
{
    application();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    DemoDatabase db;
    db.host.exec("update QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA set ID_ITEM_PAGAMENTO_TRANSF = 1501 "
                 "where ID_ITEM_PAGAMENTO_TRANSF = 1550");
    QTemporaryDir folder;
    const QStringList remittance =
        rtl::readTextLines(sendDemoBatch(folder, answerer, "brasil", 5, ex_gera_pagamento_eletronico_brasil));
    ASSERT_FALSE(remittance.isEmpty());
    const QString returnPath = folder.filePath("RETORNO_BB.RET");
    rtl::writeTextLines(returnPath, allPaidFebrabanAnswer(remittance, "14122026"));
    const int boxesBefore = answerer.count();
    host::ReturnScreen screen;
    screen.pathEdit()->setText(returnPath);
    ProcessarRetornoBrasil(screen.form());

    // The remittance's own trailers count and sum what the bank answered.
    EXPECT_EQ(answerer.count(), boxesBefore) << answerer.last().text.toStdString();
    db::TMemTable &grid = screen.grid();
    QStringList found;
    for (grid.First(); !grid.Eof(); grid.Next())
        if (grid.FieldByName("NUMERO_PAGAMENTO")->AsString() == "1501")
            found << grid.FieldByName("TIPO")->AsString() + " " + grid.FieldByName("NUMERO_TITULO")->AsString() + " "
                         + grid.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString() + " "
                         + grid.FieldByName("SITUACAO")->AsString();
    EXPECT_EQ(found, (QStringList{"D 501 501 OK", "T 1501 0 OK"}));
    EXPECT_TRUE(screen.form().b_processa->isEnabled());
}

// Itaú's answer damaged as files get damaged: each is named, nothing is confirmed twice,
// and "Processa Retorno" is not offered.
TEST(ItauRoundTrip, ADamagedAnswerIsNamedAndNotOfferedForProcessing)
{
    application();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    DemoDatabase db;
    QTemporaryDir folder;
    const QStringList answer = everyItemAnswered(folder, answerer, {ItauOutcome::Paid, QDate(2026, 12, 14), {}});
    const int firstDetail = int(answer.indexOf(QRegularExpression("^.{7}3.*")));
    struct Case {
        const char *what;
        QStringList file;
        QString named;  // a line of the warning
    };
    const Case cases[] = {
        {"cortado depois de um detalhe", answer.mid(0, firstDetail + 1),
         QString("linha %1: o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha").arg(firstDetail + 1)},
        {"linha dobrada", QStringList(answer).mid(0, firstDetail + 1) + answer.mid(firstDetail),
         QString("linha %1: o item 101 repete a resposta da linha %2 e ficou fora da grade").arg(firstDetail + 2).arg(firstDetail + 1)},
        {"pagamento cortado nos códigos",
         QStringList(answer.mid(0, firstDetail)) << answer.at(firstDetail).left(231) << answer.mid(firstDetail + 1),
         QString("linha %1: registro cortado, com 231 das 240 posições do leiaute").arg(firstDetail + 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString returnPath = folder.filePath("RETORNO.RET");
        rtl::writeTextLines(returnPath, c.file);
        answerer.clear();
        host::ReturnScreen screen;
        screen.pathEdit()->setText(returnPath);
        ProcessarRetornoItau(screen.form());
        QStringList warned;
        for (const vcl::RecordedBox &box : answerer.boxes())
            warned += box.text.split('\n');
        EXPECT_TRUE(warned.contains(c.named)) << warned.join('\n').toStdString();
        EXPECT_FALSE(screen.form().b_processa->isEnabled());
        QStringList items;
        for (screen.grid().First(); !screen.grid().Eof(); screen.grid().Next())
            items << screen.grid().FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(items.removeDuplicates(), 0);
        EXPECT_FALSE(items.contains("101") && QString(c.what).startsWith("pagamento cortado"));
    }
}
