// The list query as each search shapes it: the state boxes, the key, the user's own
// titles, the titles awaiting the bank, and the word search's operator and value.

#include "tests/payables/titulos_fixture.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/convert.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QRegularExpression>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Checks the text, the parameters and the rows of the payables list query. The fixture puts titles
// in the database, prepara builds one TQuery from the design text, the state boxes, an optional
// key and an optional word search, and chaves opens it and returns the title keys. Some tests
// compare those keys; others read the prepared SQL without opening it, or the design text itself,
// where marker comments switch blocks of conditions on and off. A query must go through prepara
// before it is opened.
struct Caixas {
    bool abertos, liquidados, vencidos;
};

class Busca : public quira::test::TitulosFixture {
protected:
    // Six titles: open due tomorrow, today and yesterday; settled before (due in five
    // days), on and after their due date.
    void seisTitulos()
    {
        // The entries are the key, the due date in days from today and, for a settled title, the
        // settlement date in days from today: title 6 was due six days ago and settled two days
        // ago, four days late.
        adiciona({1, +1});
        adiciona({2, 0});
        adiciona({3, -1});
        adiciona({4, +5, -1});
        adiciona({5, -3, -3});
        adiciona({6, -6, -2});
    }

    // The design text goes in first, because the parameters belong to it and
    // PreparaConsultaTitulos then reshapes it for the word search. A key of 0 leaves the choice to
    // the boxes, a retorno of 0 keeps titles the bank has answered, and a default p asks for no
    // word search.
    void prepara(db::TQuery &q, Caixas c, double chave = 0, int retorno = 0, const PesquisaTitulo &p = {})
    {
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(DesignSqlTituloPagar());
        DefineParametrosBusca(q, 0, quira::common::UsuarioBanco(), chave, c.abertos, c.liquidados, c.vencidos);
        q.ParamByName("RETORNO_PAGFOR")->SetAsInteger(retorno);
        PreparaConsultaTitulos(q, p);
    }

    QList<int> chaves(Caixas c, double chave = 0, int retorno = 0, const PesquisaTitulo &p = {})
    {
        db::TQuery q;
        prepara(q, c, chave, retorno, p);
        q.Open();
        QList<int> out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        // The query has no order of its own, so the keys are sorted before they are compared with
        // the expected lists.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Busca, TheStateBoxesListTheirTitles)
{
    seisTitulos();
    // Title 2, due today, counts as open and not yet as overdue. With no box ticked the state sets
    // no limit, which gives the same six titles as ticking all three.
    const struct {
        Caixas caixas;
        QList<int> listados;
    } casos[] = {
        {{true, false, false}, {1, 2}},
        {{true, true, false}, {1, 2, 4, 5, 6}},
        {{true, false, true}, {1, 2, 3}},
        {{false, true, false}, {4, 5, 6}},
        // Settled with overdue: settled titles, whenever settled, and the open overdue one.
        {{false, true, true}, {3, 4, 5, 6}},
        {{false, false, true}, {3}},
        {{true, true, true}, {1, 2, 3, 4, 5, 6}},
        {{false, false, false}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(chaves(c.caixas), c.listados)
            << "Abertos " << c.caixas.abertos << " Liquidados " << c.caixas.liquidados << " Vencidos "
            << c.caixas.vencidos;
}

TEST_F(Busca, AKeyListsItsTitleWhateverTheBoxesButOnlyTitlesTheUserMaySee)
{
    seisTitulos();
    adiciona({7, +1, {}, "D", "OUTRO"});
    // Title 5 is settled and title 1 is not overdue, so neither passes the ticked box; the key
    // alone brings them in.
    EXPECT_EQ(chaves({true, false, false}, 5), QList<int>{5});
    EXPECT_EQ(chaves({false, false, true}, 1), QList<int>{1});
    // Without an employee row the user sees only own titles, the key's included.
    EXPECT_EQ(chaves({true, false, false}, 7), QList<int>{7});
    exec("DELETE FROM QUIRA_RH.FUNCIONARIO");
    EXPECT_EQ(chaves({true, false, false}, 7), QList<int>{});
    // A species the user may not use hides the title.
    exec("DELETE FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 2");
    // Title 1 is the user's own, so the ownership rule would still list it; the empty result comes
    // from the species.
    EXPECT_EQ(chaves({true, false, false}, 1), QList<int>{});
}

TEST_F(Busca, AUserWithoutAnEmployeeRowSeesOnlyOwnTitles)
{
    adiciona({1, +1});
    adiciona({2, +1, {}, "D", "OUTRO"});
    EXPECT_EQ(chaves({true, false, false}), (QList<int>{1, 2}));
    exec("DELETE FROM QUIRA_RH.FUNCIONARIO");
    EXPECT_EQ(chaves({true, false, false}), QList<int>{1});
    // A row with VISUALIZAR_TITULO_PAGAR at 0 gives the same result as no row, so being an
    // employee is not enough to see the title of OUTRO.
    exec("INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (2, 'QUIRA', 0)");
    EXPECT_EQ(chaves({true, false, false}), QList<int>{1});
}

TEST_F(Busca, PagForListsOnlyOpenTitlesWithoutTheBanksAnswer)
{
    // Titles 1 and 2 are unsettled and have a payment item without an answer. Title 3 has the
    // answer S, title 4 is settled and title 5 has no payment item, so the filter leaves 1 and 2.
    adiciona({1, +1});
    adiciona({2, -1});
    adiciona({3, +2});
    adiciona({4, -4, -1});
    adiciona({5, +3});
    exec("INSERT INTO QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
         " SEQUENCIAL_TITULO_PAGAR, RETORNO) VALUES (1, 1, 1, NULL), (2, 1, 2, NULL), (3, 1, 3, 'S'), (4, 1, 4, NULL)");
    // What ticking "PagFor" sets: "Abertos" and "Vencidos", not "Liquidados".
    EXPECT_EQ(chaves({true, false, true}, 0, 1), (QList<int>{1, 2}));
    db::TQuery q;
    // Without the filter title 3 stays in the result, so RETORNO can be read both ways: 1 while
    // the item has no answer, 0 once it has one.
    prepara(q, {true, false, true});
    q.Open();
    q.Locate("SEQUENCIAL_TITULO_PAGAR", 1);
    EXPECT_EQ(q.FieldByName("RETORNO")->AsInteger(), 1);
    q.Locate("SEQUENCIAL_TITULO_PAGAR", 3);
    EXPECT_EQ(q.FieldByName("RETORNO")->AsInteger(), 0);
}

TEST_F(Busca, AWordSearchBindsItsValueAndPutsItsOperatorInTheText)
{
    // The trim comes before the wildcards: " XyZ " with "Contendo" in lower case becomes %xyz%.
    // "Iniciado" puts the % behind the word and "Finalizado" in front. The amount 1234,5 is read
    // with a decimal comma, and the date with the day first.
    const struct {
        int campo;
        const char *operador;
        Caixa caixa;
        const char *texto;
        const char *parametro;
        // A double is compared as a number through toFloat, anything else as text.
        QVariant valor;
        const char *comparacao;
    } casos[] = {
        {4, "Iniciado", Caixa::Maiusculas, "abc", "FAVORECIDO", "ABC%", "F.RAZAO_SOCIAL LIKE :FAVORECIDO"},
        {4, "Contendo", Caixa::Minusculas, " XyZ ", "FAVORECIDO", "%xyz%", "F.RAZAO_SOCIAL LIKE :FAVORECIDO"},
        {0, "Finalizado", Caixa::Identico, "t-1", "NUMERO_TITULO", "%t-1", "T.NUMERO_TITULO LIKE :NUMERO_TITULO"},
        {1, ">", Caixa::Maiusculas, "100", "CHAVE", 100.0, "T.SEQUENCIAL_TITULO_PAGAR > :CHAVE"},
        {9, "<>", Caixa::Maiusculas, "1234,5", "VALOR", 1234.5, "T.VALOR <> :VALOR"},
        {7, "<=", Caixa::Maiusculas, "10/03/2027", "DATA_VENCIMENTO",
         db::DateToSerial(QDate(2027, 3, 10)), "T.DATA_VENCIMENTO <= :DATA_VENCIMENTO"},
    };
    for (const auto &c : casos) {
        db::TQuery q;
        prepara(q, {true, false, false}, 0, 0, {c.campo, c.operador, c.caixa, c.texto});
        const QString sql = q.SQL.Text();
        EXPECT_EQ(sql.count(QLatin1String(c.comparacao)), 1) << c.comparacao;
        // The branches of the sales-order lists compare with the same operator.
        const QString operador = QString::fromLatin1(c.comparacao).section(' ', 1, 2);
        int linhas = 0;
        for (const QString &linha : sql.split('\n'))
            if (linha.contains(BlocoDoCampo(c.campo) + "(I)")) {
                ++linhas;
                // section(' ', 1, 2) turns "T.VALOR <> :VALOR" into "<> :VALOR". The space put in
                // front keeps "<> :CHAVE" from passing for "> :CHAVE".
                EXPECT_TRUE(linha.contains(" " + operador)) << linha.toStdString();
            }
        EXPECT_EQ(linhas, 3);
        const db::TParam *p = q.ParamByName(c.parametro);
        if (c.valor.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(db::convert::toFloat(p->Value()), c.valor.toDouble()) << c.parametro;
        else
            EXPECT_EQ(p->AsString(), c.valor.toString()) << c.parametro;
    }
}

TEST_F(Busca, AKeyAbove100ListsTheKeysAbove100)
{
    // Key 100 tells > from >=, and 99 tells a comparison of numbers from one of text, where 99
    // would come after 100.
    for (int chave : {99, 100, 101, 150})
        adiciona({chave, +1});
    EXPECT_EQ(chaves({true, false, false}, 0, 0, {1, ">", Caixa::Maiusculas, "100"}), (QList<int>{101, 150}));
    EXPECT_EQ(chaves({true, false, false}, 0, 0, {1, "=", Caixa::Maiusculas, "100"}), QList<int>{100});
}

TEST_F(Busca, ATextThatIsNoDateOrNumberRaisesTheConversionError)
{
    // The error comes out of prepara, before the query is opened. 31/02/2024 has the shape of a
    // date but names no day.
    db::TQuery q;
    EXPECT_THROW(prepara(q, {true, false, false}, 0, 0, {6, "=", Caixa::Maiusculas, "31/02/2024"}),
                 db::EConvertError);
    // A fresh query, because the throw left q partly prepared.
    db::TQuery v;
    EXPECT_THROW(prepara(v, {true, false, false}, 0, 0, {9, "=", Caixa::Maiusculas, "doze"}), db::EConvertError);
}

TEST_F(Busca, ASwitchedOffBlockLeavesNoBindParameterInTheText)
{
    db::TQuery q;
    prepara(q, {true, false, false});
    const QString sql = q.SQL.Text();
    // A switched-off block opens an SQL comment with its (R) marker and closes it with the same
    // marker at the far end, so its conditions are inert. The back reference pairs the two ends by
    // name.
    static const QRegularExpression off(QStringLiteral("/\\*(CRITERIO-[0-9A-Z]+)\\(R\\)(.*?)\\1\\(R\\)\\*/"));
    static const QRegularExpression bind(QStringLiteral("(^|[^:]):[A-Z]"));
    int blocos = 0;
    for (auto it = off.globalMatch(sql); it.hasNext(); ++blocos) {
        const auto m = it.next();
        EXPECT_FALSE(bind.match(m.captured(2)).hasMatch()) << m.captured(0).toStdString();
    }
    // Without this floor the loop would also pass on a text in which the expression found no
    // block.
    EXPECT_GT(blocos, 30);
    // The supplier code is bound only inside its block: off, it is no parameter at all.
    EXPECT_EQ(q.Params.FindParam("CODIGO_FORNECEDOR"), nullptr);
    EXPECT_NE(q.Params.FindParam("FAVORECIDO"), nullptr);
}

TEST_F(Busca, EverySearchLineHoldsOneEqualsAndEveryBlockItsPlaces)
{
    const QString sql = DesignSqlTituloPagar();
    for (int campo = 0; campo <= 13; ++campo) {
        const QString marca = BlocoDoCampo(campo) + "(I)";
        int linhas = 0;
        for (const QString &linha : sql.split('\n'))
            if (linha.contains(marca)) {
                ++linhas;
                // Once a word search is prepared, the chosen operator is found on these marked
                // lines, so the design text must offer one = and no second one to confuse it with.
                EXPECT_EQ(linha.count('='), 1) << linha.toStdString();
            }
        EXPECT_EQ(linhas, campo <= 10 ? 3 : 1) << marca.toStdString();
    }
    for (const char *b : {"A", "B", "C", "D", "E", "F", "G", "U", "U2", "R"})
        EXPECT_EQ(sql.count(QString("/*CRITERIO-%1(I)*/").arg(b)), 3) << b;
    EXPECT_EQ(sql.count("QUIRA.EMPRESAS_PERMITIDAS"), 6);
    // No order of its own: only the lists order what they join.
    EXPECT_EQ(sql.count("ORDER BY"), sql.count("WITHIN GROUP (ORDER BY"));
}

} // namespace

namespace {

TEST_F(Busca, ASupplierNameSearchListsThatSuppliersTitles)
{
    adiciona({1, +1, {}, "D", "QUIRA", 1, 10});
    adiciona({2, +1, {}, "D", "QUIRA", 1, 11});
    // The last entry of a title is its supplier: 10 is ABC COMERCIO LTDA and 11 is XYZ SERVICOS
    // SA. Words typed in lower case match because Caixa::Maiusculas raises them first.
    EXPECT_EQ(chaves({true, false, false}, 0, 0, {4, "Iniciado", Caixa::Maiusculas, "abc"}), QList<int>{1});
    EXPECT_EQ(chaves({true, false, false}, 0, 0, {4, "Contendo", Caixa::Maiusculas, "servicos"}), QList<int>{2});
    // Field 5 is compared with =, so XYZ must be a whole stored value, not the start of the name
    // that field 4 searches.
    EXPECT_EQ(chaves({true, false, false}, 0, 0, {5, "=", Caixa::Maiusculas, "xyz"}), QList<int>{2});
}

} // namespace
