/*
 * Checks the data model of the collection: how bank codes and addresses are normalised, what a new
 * title starts with, the numbers behind the enumerations and, for the most part, the title list.
 * The list takes titles in different ways: Add stores a copy, Insert and SetItem take over the
 * caller's object, and AddCompacto stores a packed form that Ler unpacks into a draft and Items
 * turns into a title of the list. Helpers fill titles with values unlike the defaults and write
 * them out as text, so that a property lost on the way shows up as a difference.
 */
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"
#include "src/collection/titulo_list.h"

#include "sample_titles.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quira::collection;

// Blanks and surplus leading zeros go, and short codes are padded to three digits: "00341" becomes
// 341 and "1" becomes 001. A code of zeros means no bank, so code and check digit are then both
// empty.
TEST(TcbBanco, StoresThreeDigitsAndItsCheckDigit)
{
    struct Case { const char *in; const char *codigo; const char *digito; };
    const Case cases[] = {
        {"1", "001", "9"}, {"00341", "341", "7"}, {"237", "237", "2"}, {"104", "104", "0"},
        {"0", "", ""},     {"000", "", ""},       {"", "", ""},        {" 341 ", "341", "7"},
    };
    for (const auto &c : cases) {
        TcbBanco banco;
        banco.setCodigo(c.in);
        EXPECT_EQ(banco.Codigo(), QLatin1String(c.codigo)) << c.in;
        EXPECT_EQ(banco.Digito(), QLatin1String(c.digito)) << c.in;
    }
}

// Excess characters are dropped from the end without an error: the state keeps two and the postal
// code eight, so "013101009" becomes 01310100.
TEST(TcbEndereco, CutsStateAndPostalCode)
{
    TcbEndereco e;
    e.setEstado("SPX");
    e.setCEP("013101009");
    EXPECT_EQ(e.Estado(), "SP");
    EXPECT_EQ(e.CEP(), "01310100");
}

// An unset date is an invalid QDate and an unset amount is zero. A new TcbCobranca is set to
// tmRetorno, so a caller that needs another movement has to choose it explicitly.
TEST(TcbTitulo, NewTitleHasItsDefaults)
{
    TcbTitulo t;
    EXPECT_EQ(t.LocalPagamento, QString::fromUtf8("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_TRUE(t.ValorDocumento.isZero());
    TcbCobranca c;
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Pins the numbers behind the names at the edges of each group: the toRemessa values end at 13 and
// the toRetorno values run from 14 to 70. A name inserted in the middle shifts those after it and
// fails here.
TEST(Enumeracoes, KeepTheirOrdinals)
{
    EXPECT_EQ(int(TTipoOcorrencia::toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(TEspecieDocumento::edDuplicataMercantil), 9);
    EXPECT_EQ(int(TEspecieDocumento::edRecibo), 27);
    EXPECT_EQ(int(TEspecieDocumento::edWarrant), 30);
    EXPECT_EQ(NomeTipoOcorrencia(TTipoOcorrencia::toRetornoLiquidado), "toRetornoLiquidado");
    TEspecieDocumento e{};
    // The lookup reports success through its result and writes the value into the argument, so the
    // result has to be checked before the value is used.
    EXPECT_TRUE(EspecieDocumentoPorNome("edNotaPromissoria", e));
    EXPECT_EQ(e, TEspecieDocumento::edNotaPromissoria);
    EXPECT_FALSE(EspecieDocumentoPorNome("edNada", e));
}

namespace {

// The values differ from those of a new title, for instance CobrancaRegistrada 0 against 1, so a
// copy that skipped a field is told apart from one that carried it. Name, Tag and
// IdentificacaoEmpresa are filled as well because the list must not copy them.
void fillEverything(TcbTitulo &t)
{
    t.Name = "origem";
    t.Tag = 7;
    t.NossoNumero = "123";
    t.SeuNumero = "S1";
    t.Carteira = "09";
    t.Parcela = "2";
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.DataVencimento = QDate(2025, 3, 5);
    t.DataBaixa = QDate(2025, 4, 1);
    t.ValorDocumento = rtl::Currency::fromCents(1050);
    t.ValorOutrosCreditos = rtl::Currency::fromCents(5);
    t.ValorPago = rtl::Currency::fromCents(1055);
    t.ValorCredito = rtl::Currency::fromCents(1000);
    t.Instrucoes = QStringList{"Não receber após o vencimento"};
    t.CobrancaRegistrada = 0;
    t.DataJuliana = "0645";
    t.ChaveASBACE = "chave";
    t.TipoImpressaoBoleto = 2;
    t.EmissaoQrCode->Gerar = 1;
    t.QRCodePix.QrCode = "000201";
    auto &conta = *t.Cedente->ContaBancaria;
    conta.Banco.setCodigo("341");
    conta.CodigoAgencia = "0057";
    conta.NumeroConta = "12345";
    conta.UsoBanco = "X";
    conta.CIP = "CIP1";
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.BancoCorrespondente = "422";
    conta.BoletoResponsabilidade = "resp";
    t.Cedente->CodigoCedente = "99";
    t.Cedente->CodigoConvenio = "1234567";
    t.Cedente->Cedente7posicoes = true;
    t.Cedente->IdentificacaoEmpresa = "ID";
    t.Cedente->CodigoEmpresaBanco = "EMP";
    t.Cedente->Endereco->setEstado("RJ");
    t.Sacado.Nome = "Pagador";
    t.Sacado.Endereco->Cidade = "Santos";
    t.SacadoAvalista->NumeroCPFCGC = "123";
}

} // namespace

// Add returns the index of the new entry and leaves the original with the caller.
TEST(TcbTituloList, AddKeepsACopyOfTheAssignedProperties)
{
    TcbTitulo original;
    fillEverything(original);
    TcbTituloList list;
    ASSERT_EQ(list.Add(original), 0);
    // Changing the original afterwards is what proves the independence. The bank sits inside
    // Cedente and its account, parts that titles can share, so a write through one title must not
    // show in the other.
    original.NossoNumero = "999";
    original.Instrucoes << "outra";
    original.Cedente->ContaBancaria->Banco.setCodigo("001");

    const TcbTitulo &copy = *list.Items(0);
    // Copied, and independent of the caller's title afterwards.
    EXPECT_EQ(copy.NossoNumero, "123");
    EXPECT_EQ(copy.Instrucoes, QStringList{"Não receber após o vencimento"});
    EXPECT_EQ(copy.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(copy.Carteira, "09");
    EXPECT_EQ(copy.Parcela, "2");
    EXPECT_EQ(copy.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(copy.DataBaixa, QDate(2025, 4, 1));
    EXPECT_EQ(copy.ValorOutrosCreditos, rtl::Currency::fromCents(5));
    EXPECT_EQ(copy.ValorPago, rtl::Currency::fromCents(1055));
    EXPECT_EQ(copy.ValorCredito, rtl::Currency::fromCents(1000));
    EXPECT_EQ(copy.CobrancaRegistrada, 0);
    EXPECT_EQ(copy.Cedente->ContaBancaria->CodigoAgencia, "0057");
    EXPECT_EQ(copy.Cedente->ContaBancaria->UsoBanco, "X");
    EXPECT_EQ(copy.Cedente->CodigoConvenio, "1234567");
    EXPECT_TRUE(copy.Cedente->Cedente7posicoes);
    EXPECT_EQ(copy.Cedente->Endereco->Estado(), "RJ");
    EXPECT_EQ(copy.Sacado.Nome, "Pagador");
    EXPECT_EQ(copy.Sacado.Endereco->Cidade, "Santos");
    EXPECT_EQ(copy.SacadoAvalista->NumeroCPFCGC, "123");
    // What the plug-ins read and the boleto prints is copied too.
    EXPECT_EQ(copy.Cedente->ContaBancaria->CIP, "CIP1");
    EXPECT_EQ(copy.Cedente->ContaBancaria->ImprimirDigitoBoleto, 1);
    EXPECT_EQ(copy.Cedente->ContaBancaria->NossoNumeroRegraPadrao, 1);
    EXPECT_EQ(copy.Cedente->ContaBancaria->BancoCorrespondente, "422");
    EXPECT_EQ(copy.Cedente->ContaBancaria->BoletoResponsabilidade, "resp");
    EXPECT_EQ(copy.Cedente->CodigoEmpresaBanco, "EMP");
    EXPECT_EQ(copy.DataJuliana, "0645");
    EXPECT_EQ(copy.ChaveASBACE, "chave");
    EXPECT_EQ(copy.TipoImpressaoBoleto, 2);
    EXPECT_EQ(copy.EmissaoQrCode->Gerar, 1);
    EXPECT_EQ(copy.QRCodePix.QrCode, "000201");
    // Not copied: the component's identity, and what nothing prints or reads.
    EXPECT_EQ(copy.Cedente->IdentificacaoEmpresa, "");
    EXPECT_EQ(copy.Name, "");
    EXPECT_EQ(copy.Tag, 0);
}

// The title starts out owned by a component. Insert has to detach it there, or both the list and
// the component would release it.
TEST(TcbTituloList, OwnsInsertedTitlesWithoutDoubleRelease)
{
    auto owner = std::make_unique<TComponent>();
    auto *t = new TcbTitulo(owner.get());
    ASSERT_EQ(owner->ComponentCount(), 1);
    {
        // The list ends with this block, before the owner does, and releases the title there. By
        // the time the owner goes, it must have nothing left to release.
        TcbTituloList list;
        list.Insert(0, t);
        // The list took the title over: the owner no longer holds it.
        EXPECT_EQ(owner->ComponentCount(), 0);
        EXPECT_EQ(t->Owner(), nullptr);
        EXPECT_EQ(list.IndexOf(t), 0);
        EXPECT_THROW(list.Insert(0, t), EListError);  // twice would be released twice
    }
    owner.reset();  // releases nothing more; a sanitizer build sees any double release
}

// Removing a title that is not in the list gives -1 and leaves the count as it was; a successful
// removal gives the index the title had.
TEST(TcbTituloList, RemoveReplaceAndIndexErrors)
{
    TcbTituloList list;
    TcbTitulo a;
    a.NossoNumero = "1";
    list.Add(a);
    list.Add(a);
    TcbTitulo outsider;
    EXPECT_EQ(list.Remove(&outsider), -1);
    EXPECT_EQ(list.Count(), 2);

    // From SetItem on, the list is responsible for this title, so the test does not delete it, not
    // even after Remove.
    auto *b = new TcbTitulo;
    b->NossoNumero = "B";
    list.SetItem(1, b);
    EXPECT_EQ(list.Items(1)->NossoNumero, "B");
    EXPECT_EQ(list.Remove(b), 1);
    EXPECT_EQ(list.Count(), 1);

    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    // One title is left, so index 3 is out of range. The new title is given an owner on purpose:
    // when Insert refuses it, it stays with outsider, which releases it at the end of the test.
    EXPECT_THROW(list.Insert(3, new TcbTitulo(&outsider)), EListError);
    try {
        // The message quotes the index that was asked for, here 5, and not the size of the list.
        list.Items(5);
    } catch (const EListError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Índice da lista fora dos limites (5)"));
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The first argument asks for the exact class and the second is the index to start from. From
// index 1, where only the derived title stands, an exact search for TcbTitulo gives -1, while the
// loose one accepts the derived class and gives 1.
TEST(TcbTituloList, FindInstanceOfByClass)
{
    struct TituloEspecial : TcbTitulo {};
    TcbTituloList list;
    list.Add(TcbTitulo());
    list.Insert(1, new TituloEspecial);
    EXPECT_EQ(list.FindInstanceOf<TituloEspecial>(true, 0), 1);
    EXPECT_EQ(list.FindInstanceOf<TcbTitulo>(true, 0), 0);
    EXPECT_EQ(list.FindInstanceOf<TcbTitulo>(false, 1), 1);
    EXPECT_EQ(list.FindInstanceOf<TcbTitulo>(true, 1), -1);
}

namespace {

// Every property of a title that is not a shared part, a null text told from an empty one.
QStringList propriedades(const TcbTitulo &t)
{
    // QString compares a null text and an empty one as equal, so the difference has to be written
    // into the result: <nulo> for one and a pair of quotes for the other.
    const auto texto = [](const QString &s) { return s.isNull() ? QStringLiteral("<nulo>") : QLatin1Char('"') + s + u'"'; };
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("<nenhuma>"); };
    // The raw number is used and not a formatted amount, so values compare exactly, up to the
    // limits of the 64-bit integer.
    const auto valor = [](rtl::Currency v) { return QString::number(v.raw()); };
    const auto opcional = [&](std::optional<rtl::Currency> v) -> QString {
        return v ? valor(*v) : QStringLiteral("<nenhum>");
    };
    QStringList linhas;
    for (const QString &l : t.Instrucoes)
        linhas << texto(l);
    // The position in this list is the number quoted by the test that compares a new title with a
    // filled one. A property added to TcbTitulo has to be added here and in fillEveryProperty, or
    // its loss would go unnoticed. The number of instructions follows the joined text, so a
    // separator inside a line cannot pass for two lines.
    return {
        QString::number(int(t.TipoOcorrencia)), texto(t.OcorrenciaOriginal), texto(t.MotivoRejeicaoComando),
        texto(t.LocalPagamento), QString::number(int(t.Sacado.TipoInscricao)), texto(t.Sacado.NumeroCPFCGC),
        texto(t.Sacado.Nome), texto(t.Sacado.EnderecoCedente), texto(t.Sacado.RazaoSocial), texto(t.SeuNumero),
        texto(t.NossoNumero), texto(t.NumeroDocumento), texto(t.Carteira), QString::number(int(t.AceiteDocumento)),
        QString::number(int(t.ImprimeComprovanteEntrega)), QString::number(int(t.ImprimeFichaRegistro)),
        QString::number(int(t.EspecieDocumento)), data(t.DataProcessamento), data(t.DataDocumento),
        data(t.DataVencimento), data(t.DataOcorrencia), data(t.DataCredito), data(t.DataAbatimento),
        data(t.DataDesconto), data(t.DataMoraJuros), data(t.DataProtesto), data(t.DataBaixa),
        valor(t.ValorDocumento), valor(t.ValorDespesaCobranca), valor(t.ValorAbatimento), valor(t.ValorDesconto),
        valor(t.ValorMoraJuros), valor(t.ValorIOF), valor(t.ValorOutrasDespesas), valor(t.ValorOutrosCreditos),
        valor(t.ValorPago), opcional(t.ValorCredito), linhas.join(u'|'), QString::number(t.Instrucoes.size()),
        QString::number(int(t.EmissaoBoleto)),
        valor(t.DescontoAbatimento), valor(t.ValorCobrado), texto(t.Parcela), QString::number(t.TipoIdentificadorBoleto),
        QString::number(t.CobrancaRegistrada), texto(t.DataJuliana), texto(t.ChaveASBACE),
        QString::number(t.GeraObsevacaoPadraoVariaveis), texto(t.QRCodePix.idLocation), texto(t.QRCodePix.Location),
        texto(t.QRCodePix.QrCode), texto(t.QRCodePix.IdTX), QString::number(t.TipoImpressaoBoleto),
    };
}

// Asks whether two titles hold the very same part objects, not equal ones. This complements
// propriedades, which leaves the shared parts out.
bool mesmasPartes(const TcbTitulo &a, const TcbTitulo &b)
{
    return a.Cedente.CompartilhaCom(b.Cedente) && a.SacadoAvalista.CompartilhaCom(b.SacadoAvalista)
           && a.EmissaoQrCode.CompartilhaCom(b.EmissaoQrCode) && a.Sacado.Endereco.CompartilhaCom(b.Sacado.Endereco)
           && a.Sacado.ContaBancaria.CompartilhaCom(b.Sacado.ContaBancaria);
}

// Each property away from a new title's, some texts beyond Latin-1, a null text where a
// new title has one and an empty one where it has none.
void fillEveryProperty(TcbTitulo &t)
{
    // The basic values come first and some are replaced below, such as the amount paid, so the
    // order matters.
    fillEverything(t);
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    t.OcorrenciaOriginal = "06";
    t.MotivoRejeicaoComando = QString::fromUtf8("Ω rejeitado €");
    // A new title has a text here, so null is the value that differs. RazaoSocial and
    // NumeroDocumento below get an empty text that is not null, for the opposite reason.
    t.LocalPagamento = QString();
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.EnderecoCedente = QString::fromUtf8("Rua Ação, 1");
    t.Sacado.RazaoSocial = QLatin1String("");
    t.NumeroDocumento = QLatin1String("");
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    const QDate d(1999, 12, 31);
    for (QDate *data : {&t.DataProcessamento, &t.DataDocumento, &t.DataOcorrencia, &t.DataCredito, &t.DataAbatimento,
                        &t.DataDesconto, &t.DataMoraJuros, &t.DataProtesto})
        *data = d;
    t.ValorDespesaCobranca = rtl::Currency::fromRaw(-1);
    // The two limits of the raw type would show any narrowing or shifting in the way the compact
    // form stores amounts.
    t.ValorAbatimento = rtl::Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    t.ValorDesconto = rtl::Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    t.ValorMoraJuros = rtl::Currency::fromCents(3);
    t.ValorIOF = rtl::Currency::fromCents(4);
    t.ValorOutrasDespesas = rtl::Currency::fromCents(-6);
    t.ValorPago = rtl::Currency::fromCents(9);
    // A stated credit of nothing is not an unstated one.
    t.ValorCredito = rtl::Currency();
    // Together with the line already there this makes four: a plain text, a null, an empty one and
    // one beyond Latin-1. Each must come back as the kind it was.
    t.Instrucoes << QString() << QLatin1String("") << QString::fromUtf8("Juros de 1% ao mês ✓");
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoReemite;
    t.DescontoAbatimento = rtl::Currency::fromCents(7);
    t.ValorCobrado = rtl::Currency::fromCents(8);
    t.TipoIdentificadorBoleto = -2;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.QRCodePix.idLocation = "12";
    t.QRCodePix.Location = "pix.example.com/12";
    t.QRCodePix.IdTX = "TX";
}

} // namespace

// A title kept compactly comes back with every property it had, over a new title or over
// one that held others, and with its very shared parts.
TEST(TcbTituloList, ATitleKeptCompactlyComesBackWithEveryProperty)
{
    TcbTitulo tudo;
    fillEveryProperty(tudo);
    const TcbTitulo novo;
    ASSERT_EQ(propriedades(novo).size(), propriedades(tudo).size());
    // Checks the helper before the list: a property with the same value in both titles could be
    // lost by the compact form without any later comparison noticing.
    for (qsizetype i = 0; i < propriedades(novo).size(); ++i)
        EXPECT_NE(propriedades(novo)[i], propriedades(tudo)[i]) << "property " << i << " keeps a new title's value";

    TcbTituloList list;
    ASSERT_EQ(list.AddCompacto(tudo), 0);
    ASSERT_EQ(list.AddCompacto(novo), 1);
    // The same draft serves both reads on purpose. After the first it is full of values from tudo,
    // so the second shows that Ler also puts back the defaults and does not merely set what
    // differs from them.
    TcbTitulo rascunho;
    EXPECT_EQ(propriedades(list.Ler(0, rascunho)), propriedades(tudo));
    EXPECT_TRUE(mesmasPartes(rascunho, tudo));
    EXPECT_EQ(propriedades(list.Ler(1, rascunho)), propriedades(novo));
    EXPECT_TRUE(mesmasPartes(rascunho, novo));

    // Items hands out a pointer that must stay good, so the compact entry becomes a title owned by
    // the list. It has to carry the same properties and the same shared parts as the draft did.
    const TcbTitulo *titulo = list.Items(0);
    EXPECT_EQ(propriedades(*titulo), propriedades(tudo));
    EXPECT_TRUE(mesmasPartes(*titulo, tudo));
    // The component's identity is the list's own, as with Add.
    EXPECT_EQ(titulo->Name, "");
    EXPECT_EQ(titulo->Tag, 0);
    EXPECT_EQ(titulo->Owner(), nullptr);
    // Once asked for, it is a title of the list: the same one each time, read as it is.
    EXPECT_EQ(list.Items(0), titulo);
    EXPECT_EQ(&list.Ler(0, rascunho), titulo);
}

// The same title is stored with a different number each time, so an entry must keep what the title
// held when it was added. The class search counts compact entries as plain TcbTitulo: an exact
// search finds one at 0, while an exact search for TComponent finds none.
TEST(TcbTituloList, TitlesKeptCompactlyCountFindAndGoAsTheOthers)
{
    TcbTituloList list;
    TcbTitulo a;
    a.NossoNumero = "1";
    list.AddCompacto(a);
    a.NossoNumero = "2";
    list.AddCompacto(a);
    list.Add(a);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindInstanceOf<TcbTitulo>(true, 0), 0);
    EXPECT_EQ(list.FindInstanceOf<TComponent>(false, 1), 1);
    EXPECT_EQ(list.FindInstanceOf<TComponent>(true, 0), -1);
    // No one holds a title still kept compactly.
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // Turning the middle entry into a title must not disturb the compact one before it or the
    // ordinary one after it.
    TcbTitulo *segundo = list.Items(1);
    EXPECT_EQ(segundo->NossoNumero, "2");
    EXPECT_EQ(list.IndexOf(segundo), 1);
    auto *outro = new TcbTitulo;
    outro->NossoNumero = "B";
    // Replaces an entry that is still compact, so there is no title object at that place
    // beforehand.
    list.SetItem(0, outro);
    EXPECT_EQ(list.Items(0), outro);
    EXPECT_EQ(list.Remove(segundo), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->NossoNumero, "2");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The list can be used again after Clear, and the new entry is read back from index 0 without
    // any trace of the earlier ones.
    list.AddCompacto(a);
    EXPECT_EQ(list.Items(0)->NossoNumero, "2");
}

// The caller's list grows after the assignment, and the title must still have one line.
TEST(TcbTitulo, SettingInstrucoesCopiesTheLines)
{
    QStringList lines{"linha 1"};
    TcbTitulo t;
    t.Instrucoes = lines;
    lines << "linha 2";
    EXPECT_EQ(t.Instrucoes.size(), 1);
}

// Two orders of release. A title deleted first has to sign off from its owner, or the owner would
// release it again. The second title is left to the owner, which is why its pointer is not kept.
TEST(TcbTitulo, OwnerReleasesItsTitles)
{
    auto *owner = new TcbCobranca;
    auto *t = new TcbTitulo(owner);
    EXPECT_EQ(t->Owner(), owner);
    delete t;  // a title released first leaves its owner
    EXPECT_EQ(owner->ComponentCount(), 0);
    new TcbTitulo(owner);
    delete owner;
}

TEST(TcbTitulo, ModuloHsbcAddsThreeNumbers)
{
    TcbTitulo t;
    EXPECT_EQ(t.ModuloHsbc("1", "2", "3"), "6");
    EXPECT_EQ(t.ModuloHsbc("1.5", "2", "0.25"), "3.75");
    EXPECT_THROW(t.ModuloHsbc("x", "2", "3"), EConvertError);
}

// A title copied into a list gives the same bar code as the caller's, also for the banks
// whose free field reads the correspondent, the Julian date, the print kind or the
// company code.
TEST(TcbTituloList, CopyGivesTheSameBarCode)
{
    struct Case { const char *bank; std::function<void(TcbTitulo &)> setup; };
    const Case cases[] = {
        {"399", [](TcbTitulo &t) { t.CobrancaRegistrada = 0; t.DataJuliana = "1234"; }},
        {"399", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "637"; }},
        {"336", [](TcbTitulo &t) { t.TipoImpressaoBoleto = 1; }},
        {"653", [](TcbTitulo &t) { t.Cedente->CodigoEmpresaBanco = "11223344"; }},
        {"237", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "422"; }},
        {"237", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "320";
                                   t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente = "77"; }},
    };
    // Each setup changes a field that the bar code of that bank depends on, so a field lost in Add
    // gives another code or check digit. The comparison is with the caller's title and not with a
    // literal: it covers the copying, not the digits themselves.
    for (const Case &c : cases) {
        TcbTitulo t;
        samples::fill(t, c.bank);
        c.setup(t);
        TcbTituloList list;
        list.Add(t);
        EXPECT_EQ(list.Items(0)->CodigoBarra().Codigo, t.CodigoBarra().Codigo) << c.bank;
        EXPECT_EQ(list.Items(0)->DigitoNossoNumero(), t.DigitoNossoNumero()) << c.bank;
    }
}
