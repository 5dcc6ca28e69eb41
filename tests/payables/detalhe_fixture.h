#pragma once
// The title detail as the list opens it: the list on screen, the module's search
// dialogs, and helpers that open a title for altering, viewing or as a new one, run a
// check while the detail shows, and close it.

#include "tests/payables/titulos_fixture.h"

#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"

#include <QAbstractButton>
#include <functional>
#include <memory>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '"' << l.join("\" \"").toStdString() << '"'; }

namespace quira::framework {
class TF_DetailGrid2;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
} // namespace quira::framework

namespace quira::test {

// Types the text as keys, accented letters included.
void digita(QWidget *w, const QString &texto);

class DetalheFixture : public TitulosFixture {
public:
    // What case tables prepare through a reference to the fixture.
    using TitulosFixture::adiciona;
    using TitulosFixture::exec;
    // The title's approval state, with an approval row of that type (the list's mark).
    void situacao(int chave, const char *situacao, bool linha = true);

protected:
    using Detalhe = payables::TF_Titulo_Pagar_Detalhe;
    using Enquanto = std::function<void(Detalhe &)>;

    DetalheFixture();
    ~DetalheFixture() override;

    // The list on screen with every state ticked, searched again.
    void mostraLista();
    // Opens title `chave` from the list as the list's alter button does (altering, or
    // viewing when the title is locked); `enquanto` runs while it shows, then the detail
    // is closed by its exit button unless `enquanto` closed it.
    void abre(int chave, const Enquanto &enquanto);
    // The list's new button.
    void novo(const Enquanto &enquanto);
    // Runs `enquanto` once the detail shows and closes it afterwards; `abrir` shows it.
    void enquantoMostra(const std::function<void()> &abrir, const Enquanto &enquanto);
    // Closes the detail if it still shows: by its exit button, then whatever it asks.
    void fecha();
    bool mostrando() const;

    db::TField *campo(const char *nome) { return lista.Q_TituloPagar.FieldByName(QLatin1String(nome)); }
    // The texts of the boxes shown since the answerer was last cleared.
    QStringList textos() const;
    // Clicks `botao`; when `dialogo` shows, `preenche` fills it and its save button is
    // clicked. The boxes the save showed; the dialog closed with No if it stayed open.
    QStringList gravaNoDialogo(QAbstractButton *botao, framework::TF_DetailGrid2 &dialogo, const std::function<void()> &preenche);

    payables::TF_Titulo_Pagar lista;
    Detalhe &d;

private:
    std::unique_ptr<framework::TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<framework::TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<framework::TF_PesquisaGlobal5> m_pesquisa5;
};

} // namespace quira::test
