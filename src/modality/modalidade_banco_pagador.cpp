// The paying bank of the row (its edit, search and register button) and the save.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/banco.h"
#include "src/modality/chave_pix.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/query.h"

#include <QAbstractButton>
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/page_control.h"
#include "src/common/rotinas_globais.h"

namespace quira::modality {

namespace {

const QString kBancoNaoLocalizado = QStringLiteral("Banco não Localizado! Por favor, verifique!");
const QString kSomentePix =
    QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
const QString kTipoPixObrigatorio =
    QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
                   "prenchido! Por favor verifique");
const QString kChavePixObrigatoria =
    QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
                   "prenchido! Por favor verifique");

// COALESCE takes the first bank found in this order: the supplier bank stored in the saved
// modality row, the bank in the supplier's registration, then the bank of the supplier entity's
// active account with the lowest id. Selecting from DUAL gives one row even when the three
// searches find nothing, so the caller reads the first field without an IsEmpty test and checks it
// for null instead.
const char *const kSqlBancoDoFornecedor =
    "SELECT COALESCE("
    " (SELECT M.CODIGO_BANCO_FORNECEDOR FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
    "   WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),"
    " (SELECT F.CODIGO_BANCO FROM QUIRA_FIN.TITULO_PAGAR T"
    "    JOIN QUIRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    "   WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo),"
    " (SELECT MIN(C.CODIGO_BANCO) FROM QUIRA_FIN.CONTA_CORRENTE_ENTIDADE C"
    "   WHERE C.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)"
    "      FROM QUIRA_FIN.TITULO_PAGAR T2"
    "      JOIN QUIRA_MAT.FORNECEDOR F2 ON F2.CODIGO_FORNECEDOR = T2.CODIGO_FORNECEDOR"
    "      JOIN QUIRA_FIN.CONTA_CORRENTE_ENTIDADE C2 ON C2.ID_ENTIDADE = F2.ID_ENTIDADE AND C2.ATIVA = 1"
    "     WHERE T2.SEQUENCIAL_TITULO_PAGAR = :titulo))) CODIGO_BANCO FROM DUAL";
// A bank with no REMESSA_PAGAMENTO_ELETRONICO returns no row, just like a code that does not
// exist. The exit rule reads the columns by position: 0 is the name, 1 the layout.
const char *const kSqlBancoPagador =
    "SELECT NOME, LEIAUTE_PAGFOR FROM QUIRA_FIN.BANCO"
    " WHERE CODIGO_BANCO = :codigo_banco AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL";
// Carries the same remittance condition as kSqlBancoPagador, so a bank picked in the search is one
// the exit rule can find. UPPER is applied to the name only, so the word bound to :WordSearch has
// to be in upper case to match.
const char *const kSqlPesquisaBancoPagador =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM QUIRA_FIN.BANCO"
    " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE :WordSearch ORDER BY NOME";

// The Banrisul clearing chamber "PIX" (third item) and the key kinds that need a key.
constexpr int kCamaraPix = 2;
// Items 0 to 3 demand a key; from item 4 on, an empty key passes.
constexpr int kTiposComChave = 4;

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(QObject *)
{
    // A null or zero code counts as no paying bank. With a bank, the supplier's bank is proposed
    // first, then the payer's name and layout are read; a row not being edited goes through the
    // layout check too, but has none of its fields written.
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    if (banco && !banco->IsNull() && banco->AsFloat() != 0) {
        if (emEdicao()) {
            db::TQuery q(QStringLiteral("Data_Base"));
            q.SQL.SetText(QString::fromUtf8(kSqlBancoDoFornecedor));
            q.ParamByName(QStringLiteral("titulo"))->SetValue(campo(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
            q.ParamByName(QStringLiteral("titulo_modalidade"))
                ->SetValue(campo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->Value());
            q.Open();
            // Null when neither the saved row, the supplier's registration nor an active account
            // gives a bank; the row then keeps its supplier bank and name as they are.
            const QVariant encontrado = q.Fields[0]->Value();
            db::TField *fornecedor = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            if (!encontrado.isNull() && fornecedor) {
                // Leaving the edit of a row being altered must not take back a supplier
                // bank chosen before: only a paying bank changed now brings another.
                const bool mudouPagador = interno::mudou(banco->OldValue(), banco->Value());
                // A new row takes the proposal only while its supplier bank is empty, so a bank
                // typed there stays. In an altered row, payer 41 changed to 237 writes the bank
                // found, while leaving the edit with 41 untouched writes nothing.
                const bool escreve = inserindo() ? fornecedor->IsNull() : mudouPagador;
                if (escreve && !fornecedor->ReadOnly)
                    fornecedor->SetValue(encontrado);
                // The name follows the field's final value, not the bank found: when the proposal
                // was not written, the name must still belong to the code the row kept.
                if (db::TField *nome = campo(QStringLiteral("BANCO_CREDITO")))
                    nome->SetValue(interno::nomeBanco(fornecedor->Value()));
            }
        }
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromUtf8(kSqlBancoPagador));
        q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco->Value());
        q.Open();
        if (emEdicao())
            if (db::TField *nome = campo(QStringLiteral("BANCO_MODALIDADE")))
                nome->SetValue(q.IsEmpty() ? QVariant() : q.Fields[0]->Value());
        // Read even when the row is only looked at, because paginaBoletoAtual chooses the boleto
        // page by this layout.
        leiaute_pagfor = q.IsEmpty() ? QString() : q.Fields[1]->AsString();
        // A bank that exists but has a blank layout is refused like one that was not found.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            vcl::MessageDlg(kBancoNaoLocalizado, vcl::MsgType::Error, vcl::mbOK);
            // The tabs are hidden here because Abort leaves the method before MostraTabBanco, and
            // the pages of the bank chosen earlier would stay on screen under a refused code.
            for (int i = 0; i < PageControl1->PageCount(); ++i)
                PageControl1->Pages(i)->setTabVisible(false);
            rtl::Abort();
        }
    } else if (db::TField *nome = campo(QStringLiteral("BANCO_MODALIDADE")); nome && emEdicao() && !nome->IsNull()) {
        // No paying bank, no name beside its box.
        nome->Clear();
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers)
{
    PesquisaPorF3(sender, key, SpeedButton6);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaPorF3(QObject *, int &key, QWidget *botao)
{
    // The key obeys the button's state: where the search button is disabled or hidden, F3 does
    // nothing. The cast is needed because click belongs to QAbstractButton, not to QWidget.
    if (key == Qt::Key_F3 && botao && botao->isEnabled() && botao->isVisible())
        if (auto *b = qobject_cast<QAbstractButton *>(botao))
            b->click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(QObject *)
{
    DBEdit2->setFocus();
    const QVariant codigo = interno::pesquisa(QString::fromUtf8(kSqlPesquisaBancoPagador), 2, true);
    // A null code leaves the row as it was, and so does a search made while the row is not being
    // edited.
    if (codigo.isNull() || !emEdicao())
        return;
    campo(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetValue(codigo);
    // The exit rule is called directly so that the supplier bank, name, layout and tabs follow the
    // picked code at once, without waiting for the focus to leave the edit.
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreCadastroBanco()
{
    TF_Banco cadastro(this);
    cadastro.ShowModal();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // These refusals read the screen controls, so they can run before the pending text reaches the
    // fields. They hold for paying bank 41 alone, and each one aborts before the transaction
    // starts.
    if (bancoModalidade() == 41) {
        const QString modalidade = Modalidade();
        auto *camara = controle<vcl::TRadioGroup>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
        if (camara && camara->itemIndex() == kCamaraPix && modalidade != QLatin1String("45")) {
            vcl::MessageBox(kSomentePix, vcl::kCaptionOpcaoNaoDisponivel, vcl::MsgType::Information, vcl::mbOK);
            rtl::Abort();
        }
        if (modalidade == QLatin1String("45")) {
            auto *tipo = controle<vcl::TRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
            auto *chave = controle<vcl::TDBMemo>(QStringLiteral("edt_Banrisul_chave_pix"));
            // A missing radio group gives -1, the same as one with nothing chosen, and is refused
            // below.
            const int item = tipo ? tipo->itemIndex() : -1;
            if (item < 0) {
                vcl::MessageBox(kTipoPixObrigatorio, vcl::kCaptionOpcaoNaoDisponivel, vcl::MsgType::Information,
                                vcl::mbOK);
                rtl::Abort();
            }
            // Spaces count as no key. Item 2 with a blank memo is refused, while item 4 passes
            // with the same blank memo.
            if (item < kTiposComChave && chave && chave->toPlainText().trimmed().isEmpty()) {
                vcl::MessageBox(kChavePixObrigatoria, vcl::kCaptionOpcaoNaoDisponivel, vcl::MsgType::Information,
                                vcl::mbOK);
                rtl::Abort();
            }
        }
    }
    // The row is judged as it will be posted: the focused box's exit rule has run and what
    // is typed in it (a key memo, which its exit does not post) is in its field.
    if (!m_look5)
        ExecutaOnExit();
    writePendingText();
    // Has to come after writePendingText, or the check would judge the old field values instead of
    // what was just typed.
    verificaLinhaParaGravar();
    // A new row stores a Pix key only when it pays by Pix: the supplier's key, taken when
    // Pix was chosen on the way, is no part of the tax, slip or credit row it became.
    if (inserindo() && Modalidade() != QLatin1String("45") && Modalidade() != QLatin1String("47"))
        for (const char *nome : {"TIPO_CHAVE", "CHAVE_PIX"})
            poeCampo(nome, QVariant());
    aplicaEmTransacao(
        false,
        [this] {
            // The state is tested when the transaction runs this step, not when Grava starts, so a
            // dataset no longer in edit is not posted.
            if (emEdicao())
                MainTable->Post();
        },
        [this] { Altera(); });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject *sender)
{
    // The save can be asked for while the cursor is still in the key memo, so for modality 45 its
    // exit rule is run by hand before the inherited save. An Abort raised there keeps the
    // inherited click from running.
    if (Modalidade() == QLatin1String("45"))
        DBM_chave_pixExit(controle(QStringLiteral("DBM_chave_pix")));
    TF_DetailGrid2::B_GravaClick(sender);
}

} // namespace quira::modality
