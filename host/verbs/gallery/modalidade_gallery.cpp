// The gallery's pages of the payment-modality screen: one picture of each bank page, on a
// new row of the demo title paid by boleto, the paying bank entered as a person enters it.

#include "host/module_dialogs.h"
#include "host/verbs/gallery/demo_database.h"
#include "host/verbs/gallery/gallery.h"
#include "host/verbs/modality/titulo_modalidade.h"

#include "platform/db/query.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QTextStream>

namespace host::gallery {

namespace {

using quira::modality::PaginaBanco;
using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;

// The screens are drawn only if this title exists in the demo rows: when abre() does not find it,
// modalityScreens reports failure.
constexpr int kTituloBoleto = 60;

// "TabBradescoCNAB240" gives "bradesco_cnab240", "TbSSicoob" "sicoob".
QString nomeDaPagina(const PaginaBanco &p)
{
    QString nome = QString::fromLatin1(p.aba);
    // Latin-1 comparison is case-sensitive, hence both "Tab" and "tab". The break takes off one
    // prefix at most, so a name that still starts with such letters afterwards keeps them.
    for (const char *prefixo : {"TbS", "Tab", "tab"})
        if (nome.startsWith(QLatin1String(prefixo))) {
            nome.remove(0, int(qstrlen(prefixo)));
            break;
        }
    // Lower case has to come before the replace, which looks for "cnab240" as written here:
    // "BradescoCNAB240" becomes "bradescocnab240", then "bradesco_cnab240", and the picture is
    // named "modalidade_bradesco_cnab240".
    nome = nome.toLower();
    nome.replace(QLatin1String("cnab240"), QLatin1String("_cnab240"));
    return QStringLiteral("modalidade_") + nome;
}

// Writes the payment-file layout on bank 237's stored row, so it must run before that bank is
// entered on the screen. Only p.leiaute is read: 1 stores "CNAB 240", any other number "CNAB 500".
// The value stays in the demo database until the next call changes it.
void leiauteBradesco(const PaginaBanco &p)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = :leiaute WHERE CODIGO_BANCO = 237"));
    q.ParamByName(QStringLiteral("leiaute"))->SetAsString(p.leiaute == 1 ? QStringLiteral("CNAB 240")
                                                                         : QStringLiteral("CNAB 500"));
    q.ExecSQL();
}

// Draws one picture for each entry of PasinasBanco, all on the same row: each turn overwrites the
// bank of the turn before.
bool paginas(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    for (const PaginaBanco &p : quira::modality::PaginasBanco()) {
        if (p.banco == 237)
            leiauteBradesco(p);
        // Setting the field from code moves no focus, so the steps of a person's entry are made by
        // hand: focus on the bank's box, the value in the row, then the box's exit handler called
        // directly.
        tela.DBEdit2->setFocus();
        tela.MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetValue(p.banco);
        tela.DBEdit2Exit(tela.DBEdit2);
        // The snapshot is on the right of &=, so it is taken even after an earlier one failed; a
        // single failure still makes the whole result false.
        ok &= snapshot(&tela, dir, nomeDaPagina(p));
    }
    return ok;
}

// The sub-pages of the banks whose pages hold most kinds of payment, each shown by a code
// that chooses it, as the modality list would.
struct SubPaginaDaGaleria {
    int banco;
    // Read for bank 237 only, where it chooses the layout stored before the bank is entered.
    bool cnab240;
    const char *arquivo;
    // The control's name on the screen, by which subPaginas looks the sheet up; it must match
    // exactly.
    const char *aba;
    const char *codigo;
};

// Keep the rows of one bank together. The bank is entered, and for 237 the layout stored, only
// when the bank differs from the row before, so a 237 row with another cnab240 value right after
// these would be drawn under the old layout.
const SubPaginaDaGaleria kSubPaginas[] = {
    {1, false, "brasil_credito", "TabCreditoCCBB", "01"},
    {1, false, "brasil_boleto", "TabDupBancariaBB", "31"},
    {1, false, "brasil_tributo", "TabTributoBB", "16"},
    {341, false, "itau_credito", "TabCreditoCCItau", "01"},
    {341, false, "itau_boleto", "TabDupBancariaItau", "31"},
    {341, false, "itau_tributo", "TabTributoItau", "16"},
    {341, false, "itau_ipva", "TabIpvaItau", "25"},
    {341, false, "itau_pix", "tbPIX", "45"},
    {237, true, "bradesco_cnab240_credito", "TabCreditoCCBradesco", "01"},
    {237, true, "bradesco_cnab240_boleto", "TabDupBancariaBradesco", "31"},
    {237, true, "bradesco_cnab240_tributo", "TabTributoBradesco", "16"},
    {237, true, "bradesco_cnab240_ipva", "TabIpvaBradeco", "25"},
    {237, true, "bradesco_cnab240_contas_tributos", "TabContasTributosComCodigoBarras", "11"},
    {237, true, "bradesco_cnab240_pix", "TabPix", "45"},
    // --- Sicredi: its modalities come from the bank's lookup
    {748, false, "sicredi_credito", "TbSCreditoCCSicredi", "01"},
    {748, false, "sicredi_boleto", "TbSDupBancariaSicredi", "31"},
    {748, false, "sicredi_contas_tributos", "TbSContasTributosComCodigoBarrasSicredi", "11"},
    {748, false, "sicredi_tributo", "TbSTributoSicredi", "16"},
    // --- end of Sicredi
};

// Gives the text that goes with a code in the bank's fixed list. The result is empty both for a
// bank without such a list, as 748, and for a code its list does not hold.
QString descricao(int banco, const QString &codigo)
{
    using namespace quira::modality;
    // The banks whose lists come from their lookups take no fixed text.
    const auto *lista = banco == 1     ? &LancamentosBrasil()
                        : banco == 341 ? &LancamentosItau()
                        : banco == 237 ? &LancamentosBradescoCnab240()
                                       : nullptr;
    if (!lista)
        return {};
    for (const auto &l : *lista)
        if (codigo == QLatin1String(l.codigo))
            return QString::fromUtf8(l.descricao);
    return {};
}

// Enters a bank once, then for each of its rows sets the code and its description, lets the screen
// choose its page, and brings the named sheet to the front before the picture.
bool subPaginas(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    // No bank has this number, so the first row always enters its bank.
    int bancoAtual = -1;
    for (const SubPaginaDaGaleria &s : kSubPaginas) {
        db::TDataSet *linha = tela.MainTable;
        if (s.banco != bancoAtual) {
            // The null pointers are harmless here because leiauteBradesco looks at nothing but the
            // layout number.
            if (s.banco == 237)
                leiauteBradesco({237, s.cnab240 ? 1 : 0, nullptr, nullptr, nullptr});
            tela.DBEdit2->setFocus();
            linha->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetValue(s.banco);
            tela.DBEdit2Exit(tela.DBEdit2);
            bancoAtual = s.banco;
        }
        const QString codigo = QString::fromLatin1(s.codigo);
        // Code and description go into the row before MostraTabModalidade runs, so that it works
        // on this row's modality and not on the one left by the previous picture.
        linha->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(codigo);
        linha->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->SetAsString(descricao(s.banco, codigo));
        tela.MostraTabModalidade();
        // The sheet is activated through its own page control, so the same line serves sheets of
        // different banks, whichever control holds them.
        if (auto *aba = tela.controle<vcl::TTabSheet>(QString::fromLatin1(s.aba)))
            aba->PageControl()->setActivePage(aba);
        ok &= snapshot(&tela, dir, QStringLiteral("modalidade_") + QString::fromLatin1(s.arquivo));
    }
    return ok;
}

// --- the pages fed by the bank's lookups (Banrisul, Safra, Sofisa): a code and its
// description as the bank's list holds them.
struct SubPaginaConsulta {
    // The description is carried in the table because descricao() has no list for these banks and
    // would return an empty text.
    int banco;
    const char *arquivo, *aba, *codigo, *descricao;
};

const SubPaginaConsulta kSubPaginasConsulta[] = {
    {41, "banrisul_credito_pix", "tabBanrisulContaCorrente", "45", "Transferências via PIX"},
    {422, "safra_credito", "tabSafraContaCorrente", "TED", "TED"},
    {637, "sofisa_pix", "tabSofisaPIX", "45", "Pix Transferência"},
};

// Unlike subPaginas, this enters the bank anew for every row and names no sheet to activate: the
// page in the picture is the one MostraTabModalidade leaves showing.
bool subPaginasConsulta(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    for (const SubPaginaConsulta &s : kSubPaginasConsulta) {
        db::TDataSet *linha = tela.MainTable;
        tela.DBEdit2->setFocus();
        linha->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetValue(s.banco);
        tela.DBEdit2Exit(tela.DBEdit2);
        linha->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QString::fromLatin1(s.codigo));
        // Read as UTF-8, since the texts have accents ("Transferências via PIX"); the codes and
        // file names are plain ASCII, for which Latin-1 is enough.
        linha->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->SetAsString(QString::fromUtf8(s.descricao));
        tela.MostraTabModalidade();
        ok &= snapshot(&tela, dir, QStringLiteral("modalidade_") + QString::fromLatin1(s.arquivo));
    }
    return ok;
}
// --- end of the pages fed by the bank's lookups

} // namespace

bool modalityScreens(const QDir &dir)
{
    // Declared outside the inner block so that the screen, its queries and the dialogs are
    // destroyed before the demo database goes.
    DemoDatabase demo(QStringLiteral("Data_Base"));
    // Starts false and is set only inside the callback, so a title that does not open counts as a
    // failure and not as an empty success.
    bool ok = false;
    {
        host::ModuleDialogs dialogos;
        host::modality::TituloModalidade dados;
        if (dados.abre(kTituloBoleto)) {
            // The screen keeps to the title query by pointer, so dados must be declared before it
            // and outlive it.
            TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
            dados.naNovaLinha(tela, [&] {
                // The new row gets a modality, the boleto's "31", before the first bank is
                // entered; paginas changes only the bank, so all of its pictures share this code.
                tela.MainTable->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QStringLiteral("31"));
                ok = paginas(tela, dir);
                // With &= the later groups are drawn even when an earlier one failed.
                ok &= subPaginas(tela, dir);
                ok &= subPaginasConsulta(tela, dir);  // Banrisul, Safra, Sofisa
            });
        }
    }
    return ok;
}

} // namespace host::gallery
