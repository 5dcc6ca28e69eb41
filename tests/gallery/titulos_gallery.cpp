// The payable-title list and its detail on the demo rows, for the gallery.

#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"

#include "src/payables/titulo_pagar.h"
#include "src/payables/gerar_parcelas_contas_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "src/payables/titulo_pagar_detalhe_custo.h"
#include "src/payables/titulo_pagar_detalhe_ocorrencia.h"

#include "platform/vcl/form.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <functional>

namespace host::gallery {

namespace {

// Title `chave` opened from the list as its alter button opens it; `fotos` draws it and
// the detail closes with nothing changed.
bool detalhe(quira::payables::TF_Titulo_Pagar &lista, const QDir &dir, int chave,
             const std::function<bool(quira::payables::TF_Titulo_Pagar_Detalhe &)> &fotos)
{
    // Makes the title the list's current record, the one B_AlteraClick opens further down. When
    // the title is not there, the function answers false before any callback is registered or any
    // window opened.
    if (!lista.Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) {
        QTextStream(stdout) << "falhou: título " << chave << " ausente da lista em " << dir.path() << "\n";
        return false;
    }
    // Starts false because only the callback sets it: if the detail is never shown, the answer
    // stays false.
    bool ok = false;
    quira::payables::TF_Titulo_Pagar_Detalhe &d = *lista.F_Titulo_Pagar_Detalhe;
    // Registered before the click that opens the detail. The callback holds `ok`, `d` and `fotos`
    // by reference, so it has to run before this function returns.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        d.resize(kTamanhoDoDetalhe);
        ok = fotos(d);
        // The list's dataset is cancelled before the detail closes, so that no edit is left
        // pending on the title's record.
        lista.Q_TituloPagar.Cancel();
        d.Close();
    });
    lista.B_AlteraClick(nullptr);
    return ok;
}

} // namespace

// Sits outside the unnamed namespace, so other sources can link to it. The box is checked and the
// size set before the window shows; the caller hides the list when done.
void showTitleList(quira::payables::TF_Titulo_Pagar &list)
{
    list.CheckBox3->setChecked(true);
    list.resize(1100, 560);
    list.show();
}

// Results are gathered with `&=`, which does not short-circuit: if title 40 is missing, `ok`
// becomes false, yet titles 42 and 20 are still opened and drawn.
bool payablesScreens(const QDir &dir)
{
    using namespace quira::payables;
    // Declared outside the block that holds the list, so the demo database exists before the form
    // is built and outlives it.
    DemoDatabase demo(QStringLiteral("Data_Base"));
    bool ok = true;
    {
        TF_Titulo_Pagar lista;
        showTitleList(lista);
        ok &= snapshot(&lista, dir, QStringLiteral("titulo_pagar"));
        // The dollar title paid in two currencies: its document and its payment history.
        ok &= detalhe(lista, dir, 40, [&](TF_Titulo_Pagar_Detalhe &d) {
            bool gravou = snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe"));
            showPage(d.PageControl1, d.TabSheet3);
            gravou &= snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_historico_pagamento"));
            return gravou;
        });
        // An instalment of an invoice: the invoice and the due dates of its titles.
        ok &= detalhe(lista, dir, 42, [&](TF_Titulo_Pagar_Detalhe &d) {
            showPage(d.PageControl1, d.TabSheet6);
            bool gravou = snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_nota_entrada"));
            // Registered from inside the detail's own callback, while the detail is open, to catch
            // the next form, the one the click below brings up.
            vcl::TForm::whenNextShown([&](vcl::TForm *vencimentos) {
                vencimentos->resize(900, 300);
                gravou &= snapshot(vencimentos, dir, QStringLiteral("vencimentos_nota_entrada"));
                vencimentos->Close();
            });
            d.SpeedButton6->click();
            // The files of the first invoice and of the titles that pay it.
            if (d.Q_NotaEntrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1)) {
                vcl::TForm::whenNextShown([&](vcl::TForm *anexos) {
                    anexos->resize(700, 260);
                    gravou &= snapshot(anexos, dir, QStringLiteral("titulo_pagar_detalhe_anexos_nota_entrada"));
                    anexos->Close();
                });
                d.B_AnexosNotaEntrada->click();
                // Drops a callback that did not run, so that it cannot fire later for another
                // form; it refers to `gravou`, which is gone once this lambda returns.
                vcl::TForm::whenNextShown(nullptr);
            } else {
                QTextStream(stdout) << "falhou: nota de entrada 1 ausente do título 42\n";
                gravou = false;
            }
            return gravou;
        });
        // The office material title: its distribution, a row of it and the instalments.
        ok &= detalhe(lista, dir, 20, [&](TF_Titulo_Pagar_Detalhe &d) {
            showPage(d.PageControl1, d.TabSheet2);
            bool gravou = snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_distribuicao"));
            vcl::TForm::whenNextShown([&](vcl::TForm *custo) {
                gravou &= snapshot(custo, dir, QStringLiteral("titulo_pagar_detalhe_custo"));
                // Cancels the edit on the dataset handed to AlteraRegistro before the form closes,
                // so the demo row keeps its values for the later pictures.
                d.Q_Custo_Titulo_Pagar.Cancel();
                custo->Close();
            });
            d.F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(&d.Q_Custo_Titulo_Pagar);
            vcl::TForm::whenNextShown([&](vcl::TForm *parcelas) {
                gravou &= snapshot(parcelas, dir, QStringLiteral("gerar_parcelas_contas_pagar"));
                parcelas->Close();
            });
            // ShowModal returns only when the form closes, so the callback above must close it, or
            // the gallery would wait here forever.
            d.F_GerarParcelasContasPagar->ShowModal();
            showPage(d.PageControl1, d.tabAnexos);
            gravou &= snapshot(&d, dir, QStringLiteral("titulo_pagar_detalhe_anexos"));
            vcl::TForm::whenNextShown([&](vcl::TForm *anexo) {
                gravou &= snapshot(anexo, dir, QStringLiteral("titulo_pagar_detalhe_anexo"));
                d.Q_TituloPagarAnexos.Cancel();
                anexo->Close();
            });
            d.F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(&d.Q_TituloPagarAnexos);
            vcl::TForm::whenNextShown([&](vcl::TForm *ocorrencia) {
                gravou &= snapshot(ocorrencia, dir, QStringLiteral("titulo_pagar_detalhe_ocorrencia"));
                // NovoRegistro works on a new record, so this Cancel discards the occurrence being
                // added and the title's history stays as it was.
                d.Q_HistoricoOcorrencia.Cancel();
                ocorrencia->Close();
            });
            d.F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(&d.Q_HistoricoOcorrencia);
            return gravou;
        });
        lista.hide();
    }
    return ok;
}

} // namespace host::gallery
