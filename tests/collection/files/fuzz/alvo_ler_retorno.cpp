#include "alvo_ler_retorno.h"

#include "src/collection/banco_registry.h"
#include "src/collection/check_digits.h"
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"
#include "src/collection/field_format.h"
#include "src/collection/titulo.h"
#include "platform/rtl/text_file.h"

#include <QFile>
#include <stdexcept>

namespace fuzz {

using namespace quira::collection;

void PrepararBancos()
{
    auto &registro = TcbBancoRegistry::instance();
    auto garantir = [&](const char *codigo, GetNomeBancoFn nome, CalcularDigitoNossoNumeroFn dv) {
        if (registro.FindKey(QString::fromLatin1(codigo)))
            return;
        TcbBancoPlugin p;
        p.Codigo = QString::fromLatin1(codigo);
        p.GetNomeBanco = nome;
        p.CalcularDigitoNossoNumero = dv;
        registro.Registrar(p);
    };
    garantir("341", [] { return QStringLiteral("Banco Itaú S.A."); }, nullptr);
    garantir("653", [] { return QStringLiteral("Banco Indusval S. A. - Voiter"); }, nullptr);
    garantir("104", [] { return QStringLiteral("Caixa Econ. Federal"); },
             [](const TcbTitulo &t) { return Modulo11(Formatar(t.NossoNumero, 17, false, u'0'), 9, false); });
}

void LerRetorno(const QString &caminho, const QByteArray &conteudo)
{
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            throw std::runtime_error("não foi possível gravar a entrada");
    }
    TcbCobranca cobranca;
    cobranca.NomeArquivo = caminho;
    try {
        cobranca.LerRetorno();
    } catch (const Exception &) {
        // A message for the user: the answer expected of a bad file.
    } catch (const rtl::TextFileError &) {
    }
    // Whatever was read must be what a record can hold.
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = *cobranca.Titulos.Items(i);
        if (t.NossoNumero.size() > 20 || t.SeuNumero.size() > 25 || t.Sacado.Nome.size() > 40
            || t.ValorDocumento < rtl::Currency())
            throw std::logic_error("título lido com valores impossíveis");
    }
    // What the titles do not hold, and what the trailers deny, is named with its line.
    for (const QStringList *lista : {&cobranca.RegistrosNaoLidos, &cobranca.Divergencias})
        for (const QString &registro : *lista)
            if (!registro.startsWith(QLatin1String("Linha ")))
                throw std::logic_error("registro não lido ou divergência sem a sua linha");
    // The report of whatever was read is made whole.
    try {
        cobranca.GerarRelatorio([](QStringView) {});
    } catch (const Exception &) {
        // a bank or check digit the report cannot name: said to the user
    }
}

} // namespace fuzz
