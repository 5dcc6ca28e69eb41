// The host's pix-brcode verb, run as a user would run it.

#include "tests/support/test_paths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct VerbRun {
    int code;
    QString out, err;
};

// Blocks until the process ends. The input is written whole and may be empty, as it is for charges
// read from a file.
VerbRun runVerb(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets Qt start on a machine with no display. It is added to a copy of the system environment,
    // so the child keeps the other variables.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(quira::test::binaryPath(u"host/quira-host"), QStringList{"pix-brcode"} + args);
    p.waitForStarted();
    p.write(input);
    // Gives the child its end of input; a verb reading standard input to the end would otherwise
    // hang until waitForFinished gives up.
    p.closeWriteChannel();
    p.waitForFinished();
    // Only standard output is trimmed, so that its closing line break does not spoil the exact
    // comparison.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(PixVerb, PrintsTheManualTextsFromTheirJson)
{
    const VerbRun fixed = runVerb({quira::test::fixturePath(u"pix/cobranca_estatica.json")});
    EXPECT_EQ(fixed.code, 0) << fixed.err.toStdString();
    // Each field is two digits of id, two of length, then the value: 5913 announces the 13
    // characters of "Fulano de Tal". The last, 6304, carries the CRC 1D3D.
    EXPECT_EQ(fixed.out.toStdString(),
              "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
              "5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    const VerbRun dyn = runVerb({quira::test::fixturePath(u"pix/cobranca_dinamica.json")});
    EXPECT_EQ(dyn.code, 0);
    // The CRC covers all the text before it, so these last characters answer for the rest of the
    // code.
    EXPECT_TRUE(dyn.out.endsWith(QStringLiteral("630464E4"))) << dyn.out.toStdString();
}

TEST(PixVerb, BadChargesGetAPortugueseMessage)
{
    struct Case { QByteArray json; const char *message; };
    // The two messages about name and city differ: one is for a missing member, the other for a
    // city present but holding only a control character.
    const Case cases[] = {
        {"não é json", "Cobrança inválida"},
        {R"({"tipo":"estatico","chave":"x","nome":"A","cidade":"B"})", "Chave Pix inválida: x"},
        {R"({"tipo":"dinamico","nome":"A","cidade":"B"})", "Location da cobrança não informada"},
        {R"({"chave":"fulano@example.com","cidade":"B"})", "Nome e cidade do recebedor são obrigatórios"},
        {R"({"chave":"fulano@example.com","nome":"A","cidade":"B","valor":"-1"})", "Valor inválido"},
        // A city of nothing a code carries: no code rather than one no bank's app reads.
        {R"({"chave":"fulano@example.com","nome":"A","cidade":"\u0014"})",
         "Nome e cidade do recebedor do QR Code Pix são obrigatórios"},
        // A byte is not a character: lengths and CRC would not hold.
        {R"({"tipo":"dinamico","location":"pix.example.com/qr/Ç","nome":"A","cidade":"B"})",
         "Chave ou location do QR Code Pix com caractere fora do ASCII: pix.example.com/qr/Ç"},
    };
    for (const Case &c : cases) {
        // "-" in place of a file name makes the verb read the charge from standard input.
        const VerbRun r = runVerb({QStringLiteral("-")}, c.json);
        EXPECT_EQ(r.code, 1) << c.json.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}
