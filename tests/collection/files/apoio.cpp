/*
 * Builds the input of the collection file tests and compares records with what is expected.
 * PrepararBancos goes first, so that the bank plug-ins are registered before titles are used;
 * Adicionar then fills a standard title, lets the test change it and puts it in the collection.
 * The Conferir functions check written records, amounts read back and refused returns.
 * RetornoItau400 turns a written remittance into a matching return, so a test can go from writing
 * to reading. Positions are 1-based and inclusive, as in bank layouts, and are shifted by one for
 * QString.
 */
#include "tests/collection/files/apoio.h"
#include "tests/collection/files/leiautes.h"

#include "src/collection/banco_registry.h"
#include "tests/collection/files/fuzz/alvo_ler_retorno.h"
#include "tests/collection/mensagem_falha.h"

#include <QFile>

#include <algorithm>

namespace apoio {

namespace {

// Registers a minimal plug-in only when the code has none, so repeated calls do no harm. Function
// pointers that are not given stay null in the plug-in.
void garantir(const char *codigo, QString (*nome)(), CalcularDigitoNossoNumeroFn digito = nullptr,
              GerarRemessaFn gerar = nullptr, LerRetornoFn ler = nullptr)
{
    auto &registro = TcbBancoRegistry::instance();
    if (registro.FindKey(QString::fromLatin1(codigo)))
        return;  // the real plug-in is there
    TcbBancoPlugin p;
    p.Codigo = QString::fromLatin1(codigo);
    p.GetNomeBanco = nome;
    p.CalcularDigitoNossoNumero = digito;
    p.GerarRemessa = gerar;
    p.LerRetorno = ler;
    registro.Registrar(p);
}

} // namespace

void PrepararBancos()
{
    // The qualifier matters: without it the function would call itself. It runs first, so a
    // plug-in it registers for 237 is kept.
    fuzz::PrepararBancos();
    garantir("237", [] { return QStringLiteral("BRADESCO S.A."); }, nullptr,
             [](TcbCobranca &, QStringList &) { return false; },
             [](TcbCobranca &, const rtl::TextLines &) { return false; });
}

// Only the bank code varies between calls. Tests compare exact record text built from these
// values, so changing one here can break expectations in several files.
void PreencherTitulo(TcbTitulo &t, const QString &banco)
{
    TcbCedente &ced = *t.Cedente;
    ced.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.Nome = QStringLiteral("Açúcar & Cia Ltda");
    ced.CodigoCedente = QStringLiteral("123456");
    ced.DigitoCodigoCedente = QStringLiteral("7");
    ced.ContaBancaria->Banco.setCodigo(banco);
    ced.ContaBancaria->CodigoAgencia = QStringLiteral("1234");
    ced.ContaBancaria->DigitoAgencia = QStringLiteral("5");
    ced.ContaBancaria->NumeroConta = QStringLiteral("12345");
    ced.ContaBancaria->DigitoConta = QStringLiteral("6");

    TcbPessoa &sac = t.Sacado;
    sac.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    sac.NumeroCPFCGC = QStringLiteral("12345678909");
    sac.Nome = QStringLiteral("José da Conceição");
    sac.Endereco->Rua = QStringLiteral("Rua das Flores");
    sac.Endereco->Numero = QStringLiteral("100");
    sac.Endereco->Complemento = QStringLiteral("Apto 2");
    sac.Endereco->Bairro = QStringLiteral("Centro");
    sac.Endereco->Cidade = QStringLiteral("São Paulo");
    sac.Endereco->setEstado(QStringLiteral("SP"));
    sac.Endereco->setCEP(QStringLiteral("01310100"));

    t.SeuNumero = QStringLiteral("DOC-0001");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("NF123");
    t.Carteira = QStringLiteral("109");
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.DataDocumento = QDate(2024, 3, 1);
    t.DataVencimento = QDate(2024, 3, 31);
    // In cents: 1234.56.
    t.ValorDocumento = rtl::Currency::fromCents(123456);
}

void Adicionar(TcbCobranca &c, const QString &banco, const std::function<void(TcbTitulo &)> &ajuste)
{
    TcbTitulo t;
    PreencherTitulo(t, banco);
    // An empty std::function throws when called, hence the test. The change runs after the
    // filling, so it wins over the standard values, and before Add.
    if (ajuste)
        ajuste(t);
    c.Titulos.Add(t);
}

// Walks the table with the next position expected. If a row ends at 3, the following one must
// start at 4; a row starting at 5 is reported as a gap and one starting at 3 as an overlap.
void ConferirRegistro(const QString &registro, int tamanho, const std::vector<Posicao> &tabela, const char *nome)
{
    SCOPED_TRACE(nome);
    // Leaves only this function; the calling test goes on.
    ASSERT_EQ(registro.size(), tamanho);
    int proxima = 1;
    for (const Posicao &p : tabela) {
        EXPECT_EQ(p.de, proxima) << "tabela do teste com lacuna ou sobreposição";
        EXPECT_EQ(p.esperado.size(), p.ate - p.de + 1) << "posições " << p.de << "-" << p.ate;
        // Positions 4-6 become mid(3, 3).
        EXPECT_EQ(registro.mid(p.de - 1, p.ate - p.de + 1), p.esperado) << "posições " << p.de << "-" << p.ate;
        proxima = p.ate + 1;
    }
    // For a record of 400 the last row must end at 400, which leaves 401 here.
    EXPECT_EQ(proxima, tamanho + 1) << "tabela do teste não chega ao fim do registro";
}

void ConferirCampos(const std::vector<CasoCampo> &casos, int tamanho,
                    const std::function<QString(const std::function<void(TcbTitulo &)> &)> &registro)
{
    for (const CasoCampo &c : casos) {
        SCOPED_TRACE(c.nome);
        // The callback gets the change, not a title, and has to build a fresh record from it for
        // each case.
        const QString r = registro(c.ajuste);
        ASSERT_EQ(r.size(), tamanho);
        EXPECT_EQ(r.mid(c.de - 1, c.ate - c.de + 1), c.esperado);
    }
}

// The six amounts all differ, so a value read into the wrong field shows up.
void ConferirValores400(const TcbTitulo &t)
{
    EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::fromCents(250));
    EXPECT_EQ(t.ValorIOF, rtl::Currency::fromCents(11));
    EXPECT_EQ(t.ValorAbatimento, rtl::Currency::fromCents(100));
    EXPECT_EQ(t.ValorDesconto, rtl::Currency::fromCents(200));
    EXPECT_EQ(t.ValorMoraJuros, rtl::Currency::fromCents(300));
    EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency::fromCents(99));
}

// The same collection serves all cases, so whatever a refused file leaves in it is still there for
// the next one. The result of ler is ignored; only the message counts.
void ConferirRecusas(TcbCobranca &c, bool (*ler)(TcbCobranca &, const rtl::TextLines &), const std::vector<Recusa> &casos)
{
    for (const Recusa &r : casos) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(MensagemDeFalha([&] { ler(c, r.linhas); }), r.mensagem);
    }
}

// Needs a remittance with a header, one line per title and a trailer. Fields with the same name in
// both layouts are copied; the rest are set by hand before Montar lays out each line.
QStringList RetornoItau400(const QStringList &remessa)
{
    namespace L = leiaute;
    namespace I = L::itau400;
    const auto numero = [](qint64 n) { return QString::number(n); };
    QStringList r;
    L::Valores h = L::Copiar(remessa.first(), I::kRemessaHeader, {"agencia", "conta", "dac", "nome_empresa", "data_geracao"});
    h["numero_arquivo"] = "9";
    r << L::Montar(I::kRetornoHeader, h);
    qint64 total = 0;
    // Skips the header at 0 and the trailer at the end.
    for (int i = 1; i < remessa.size() - 1; ++i) {
        const QString &d = remessa.at(i);
        L::Valores v = L::Copiar(d, I::kRemessaDetalhe,
                                 {"inscricao", "numero_inscricao", "agencia", "conta", "dac", "uso_empresa", "nosso_numero",
                                  "carteira", "codigo_carteira", "numero_documento", "vencimento", "valor", "especie",
                                  "iof", "abatimento", "desconto", "juros", "sequencial"});
        // The return layout carries this number in three places; the copy above fills only the
        // first.
        v["nosso_numero_carteira"] = v["nosso_numero"];
        v["nosso_numero_confirmacao"] = v["nosso_numero"];
        v["nome_pagador"] = L::Ler(d, I::kRemessaDetalhe, "nome");
        v["ocorrencia"] = "06";
        v["data_ocorrencia"] = "010424";
        v["banco"] = "341";
        v["tarifa"] = "250";
        v["data_credito"] = "020424";
        // What the bank puts in the account: the title's amount, its fee, rebate and
        // discount off and its interest on; nothing for a title its fee takes whole.
        v["principal"] = numero(std::max<qint64>(0, v["valor"].toLongLong() - v["tarifa"].toLongLong()
                                                        - v["abatimento"].toLongLong() - v["desconto"].toLongLong()
                                                        + v["juros"].toLongLong()));
        r << L::Montar(I::kRetornoDetalhe, v);
        // Adds the full title amounts, not the net principal: a title of 123456 with only the fee
        // of 250 taken off is credited with 123206 but counts here as 123456.
        total += v["valor"].toLongLong();
    }
    // With three titles the remittance has five lines, so n is 3 and the trailer gets sequence
    // number 5.
    const int n = int(remessa.size()) - 2;
    r << L::Montar(I::kRetornoTrailer, {{"quantidade_simples", numero(n)}, {"valor_simples", numero(total)},
                                        {"numero_arquivo", "9"}, {"quantidade_detalhes", numero(n)},
                                        {"valor_total", numero(total)}, {"sequencial", numero(n + 2)}});
    return r;
}

QString Brancos(int n) { return QString(n, u' '); }
QString Zeros(int n) { return QString(n, u'0'); }

// Writes the bytes as given, with no line end translation because the Text flag is absent. A
// failure is recorded but the path is still returned. The file lives only as long as dir.
QString GravarArquivo(const QTemporaryDir &dir, const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        ADD_FAILURE() << "não foi possível gravar " << caminho.toStdString();
    return caminho;
}

} // namespace apoio

namespace apoio {
// Later texts overwrite earlier ones where they overlap. A text running past the end makes the
// string longer, and the final left cuts it: size 5 with "ABC" at 4 gives three blanks and "AB".
QString Registro(int tamanho, const std::vector<std::pair<int, QString>> &campos)
{
    QString r(tamanho, u' ');
    for (const auto &[de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r.left(tamanho);
}
}
