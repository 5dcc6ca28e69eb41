// The gallery's pages of the bank register: the list, the five tabs of the detail, the
// seven cheque dialogs, the statement mapping, the bar-code type with its layout, one
// layout field and the copy dialog, all over Itaú in the demo database.

#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"

#include "src/modality/banco.h"
#include "src/modality/banco_cheque.h"
#include "src/modality/banco_detalhe.h"
#include "src/modality/banco_detalhe_extrato_bancario.h"
#include "src/modality/config_boleto.h"
#include "src/modality/copia_config_boleto.h"
#include "src/modality/tipo_codbar.h"


namespace host::gallery {

namespace {

using namespace quira::modality;

// The seven cheque dialogs differ in type but are all built from the bank's data source alone, so
// one template serves them. The dialog ends with the call, while the list that owns the source
// lives on.
template <class Dialog>
bool chequeDialog(db::TDataSource *banco, const QDir &dir, const char *name)
{
    Dialog f(banco);
    return save(&f, dir, QString::fromLatin1(name));
}

// The caller must first put lista.Q_Banco on the wanted bank, because the detail takes that query
// as its table. Each screen below is reached through its parent's pointer and handed its table
// here, since no button is clicked to open it.
bool detailScreens(TF_Banco &lista, const QDir &dir)
{
    TF_Banco_Detalhe &detalhe = *lista.F_Banco_Detalhe;
    detalhe.MainTable = &lista.Q_Banco;
    const char *const tabs[] = {"banco_detalhe_pagamento", "banco_detalhe_cheque", "banco_detalhe_tipos",
                                "banco_detalhe_extrato", "banco_detalhe_produtos"};
    bool ok = true;
    // The index picks both the tab and the file name, so the names must stay in the tabs' order: 0
    // saves banco_detalhe_pagamento, 4 saves banco_detalhe_produtos.
    for (int i = 0; i < 5; ++i) {
        detalhe.PageControl1->setCurrentIndex(i);
        // The &= does not short-circuit, so after a failed picture the remaining ones are still
        // saved and the result stays false.
        ok &= save(&detalhe, dir, QString::fromLatin1(tabs[i]));
    }
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Valores>(&lista.DS_Banco, dir, "banco_cheque_valores");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Extenso>(&lista.DS_Banco, dir, "banco_cheque_extenso");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Extenso2>(&lista.DS_Banco, dir, "banco_cheque_extenso2");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Nominal>(&lista.DS_Banco, dir, "banco_cheque_nominal");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Data>(&lista.DS_Banco, dir, "banco_cheque_data");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Vencimento>(&lista.DS_Banco, dir, "banco_cheque_vencimento");
    ok &= chequeDialog<TF_Detalhe_Banco_Cheque_Ano>(&lista.DS_Banco, dir, "banco_cheque_ano");

    TF_Banco_Detalhe_Extrato_Bancario &extrato = *detalhe.F_Banco_Detalhe_Extrato_Bancario;
    extrato.MainTable = &detalhe.Q_HistConcBanco;
    ok &= save(&extrato, dir, QStringLiteral("banco_detalhe_extrato_bancario"));

    TF_TipoCodBar &tipo = *detalhe.F_TipoCodBar;
    tipo.MainTable = &detalhe.Q_TipoCodBar;
    tipo.resize(640, 480);
    ok &= save(&tipo, dir, QStringLiteral("tipo_codbar"));
    // Moves detalhe.Q_TipoCodBar, the same query the copy dialog's label takes its ID and
    // description from further down.
    tipo.MainTable->First();
    TF_Config_Boleto &campo = *tipo.F_Config_Boleto;
    campo.MainTable = &tipo.Q_Config_Boleto;
    tipo.Q_Config_Boleto.Locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("NOSSO_NUMERO"));
    ok &= save(&campo, dir, QStringLiteral("config_boleto"));

    TF_Copia_Config_Boleto copia;
    copia.lbBancoOrigem->setText(QStringLiteral("341 - BANCO ITAU SA"));
    copia.lbTipoCodBar->setText(detalhe.Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsString()
                                + QStringLiteral(" - ")
                                + detalhe.Q_TipoCodBar.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    copia.edtBanco->setValue(237);
    // Setting the value from code does not take the focus out of the box, so its exit handler is
    // called by hand, as if a person had typed 237 and moved on.
    copia.edtBancoExit(copia.edtBanco);
    ok &= save(&copia, dir, QStringLiteral("copia_config_boleto"));
    return ok;
}

} // namespace

bool bankScreens(const QDir &dir)
{
    DemoDatabase demo(QStringLiteral("Data_Base"));
    bool ok = true;
    {
        // The inner block destroys the list and the screens' queries before demo closes the
        // database they read.
        TF_Banco lista;
        ok &= save(&lista, dir, QStringLiteral("banco"));
        lista.Q_Banco.Locate(QStringLiteral("CODIGO_BANCO"), 341);
        ok &= detailScreens(lista, dir);
    }
    return ok;
}

} // namespace host::gallery
