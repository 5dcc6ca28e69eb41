// The cheque printing screen on the demo rows, for the gallery: the Itaú account's list,
// the add dialog showing the cheques printed in the last two months, the modify dialog on
// one of the list's cheques, the copy number dialog and the receipts print dialog.

#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/picture.h"

#include "src/printing/cheques/impressao_cheque_adiciona_orvalen.h"
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"

#include <QApplication>

namespace host::gallery {

bool chequesScreens(const QDir &dir)
{
    using namespace quira::printing;
    DemoDatabase demo(QStringLiteral("Data_Base"), DemoDatabase::Direitos::DoModulo);
    db::TDatabase &database = demo.database();
    database.Execute(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"));
    bool ok = true;
    {
        TF_Impressao_Cheque_Orvalen tela;
        tela.NumEdit_Banco->setValue(341);
        tela.NumEdit_BancoExit();
        tela.b_executaClick(nullptr);
        tela.resize(820, 520);
        ok &= save(&tela, dir, QStringLiteral("impressao_cheque_orvalen"));
        tela.show();
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            auto *d = dynamic_cast<TF_Impressao_Cheque_Adiciona_Orvalen *>(f);
            if (d) {
                d->RadioButton_Impressos->click();
                d->DateEdit1->setDate(rtl::Clock::workstationToday().addDays(-60));
                d->DateEdit2->setDate(rtl::Clock::workstationToday());
                d->b_executa->click();
                ok &= save(d, dir, QStringLiteral("impressao_cheque_adiciona_orvalen"));
            }
            f->Close();
        });
        tela.b_adicionaClick(nullptr);
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            ok &= save(f, dir, QStringLiteral("impressao_cheque_modifica_orvalen"));
            if (auto *d = dynamic_cast<TF_Impressao_Cheque_Modifica_Orvalen *>(f))
                d->B_Cancela->click();
            else
                f->Close();
        });
        tela.TB_Work_Cheque.Locate(QStringLiteral("NOMINAL"), QStringLiteral("Fornecedora Ação Ltda"));
        tela.b_modificaClick(nullptr);
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            ok &= save(f, dir, QStringLiteral("impressao_cheque_orvalen_numero"));
            f->setModalResult(vcl::mrCancel);
        });
        tela.SpeedButton1Click(nullptr);
        // The receipts' print dialog holds only its buttons: it is drawn over the list whose
        // selected cheques it prints.
        tela.DBGrid1->selectAllRows();
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            settle();
            ok &= saveImage(over(picture(&tela), picture(f)), dir, QStringLiteral("relatorio_recibo"));
            f->Close();
        });
        tela.SpeedButton2Click(nullptr);
        tela.hide();
    }
    return ok;
}

} // namespace host::gallery
