#include "src/returns/cnab240_profile.h"

namespace quira::returns {

const SegmentMap *Cnab240Profile::segment(QChar letter) const
{
    for (const auto &s : segments)
        if (s.segment == letter)
            return &s;
    return nullptr;
}

namespace {

using S = Source;

// The FEBRABAN mapping the Brasil, generic and Bradesco readers use as it stands.
SegmentMap standardA()
{
    SegmentMap m{'A'};
    m.fornecedor = S::at(44, 73);
    m.banco = S::at(21, 23);
    m.agencia = S::at(24, 28);
    m.digitoAgencia = S::at(29, 29);
    m.conta = S::at(30, 41);
    m.digitoConta = S::at(42, 42);
    m.reference = S::at(74, 93);
    m.valorDocumento = S::at(163, 177);
    m.valorPagamento = S::at(163, 177);
    m.vencimento = S::at(94, 101);
    m.pagamento = S::at(155, 162);
    return m;
}

SegmentMap standardJ()
{
    SegmentMap m{'J'};
    m.fornecedor = S::at(62, 91);
    m.banco = S::at(18, 20);
    m.agencia = S::empty();
    m.conta = S::empty();
    m.digitoConta = S::empty();
    m.reference = S::at(183, 202);
    m.valorDocumento = S::at(153, 167);
    m.valorPagamento = S::at(153, 167);
    m.vencimento = S::at(92, 99);
    m.pagamento = S::at(145, 152);
    m.accountForm = false;
    return m;
}

SegmentMap standardO(int ownBank)
{
    SegmentMap m{'O'};
    m.fornecedor = S::at(62, 91);
    m.banco = S::at(18, 20);
    m.agencia = S::empty();
    m.digitoAgencia = S::empty();
    m.conta = S::empty();
    m.digitoConta = S::empty();
    m.ownBankForAccount = ownBank;
    m.ownAgencia = S::at(38, 41);
    m.ownConta = S::at(42, 48);
    m.reference = S::at(123, 142);
    m.valorDocumento = S::at(108, 122);
    m.valorPagamento = S::at(108, 122);
    m.vencimento = S::at(92, 99);
    m.pagamento = S::at(100, 107);
    m.accountForm = false;
    return m;
}

SegmentMap standardN()
{
    SegmentMap m{'N'};
    m.fornecedor = S::at(58, 87);
    m.banco = S::at(1, 3);
    m.agencia = S::empty();
    m.digitoAgencia = S::empty();
    m.conta = S::empty();
    m.digitoConta = S::empty();
    m.reference = S::at(18, 37);
    m.valorDocumento = S::at(96, 110);
    m.valorPagamento = S::at(96, 110);
    m.vencimento = S::at(88, 95);
    m.pagamento = S::at(88, 95);
    return m;
}

Cnab240Profile brasilLike(const char *name, J52Test j52, ReferenceToNumber ref,
                          PaymentNumberText paymentText)
{
    return {name, HeaderHandling::InLoop, StartKind::Payments, j52, ref, paymentText,
            VerdictRule::B, false, false,
            {standardA(), standardJ(), standardO(356), standardN()}};
}

Cnab240Profile makeSantander()
{
    SegmentMap a = standardA();
    a.valorDocumento = S::at(120, 134);

    SegmentMap i{'I'};
    i.fornecedor = S::at(33, 72);
    i.banco = S::at(1, 3);
    i.agencia = S::empty();
    i.conta = S::empty();
    i.digitoConta = S::empty();
    i.reference = S::at(136, 155);
    i.valorDocumento = S::at(113, 127);
    i.valorPagamento = S::at(113, 127);
    i.vencimento = S::at(128, 135);
    i.pagamento = S::at(128, 135);
    i.accountForm = false;

    SegmentMap j = standardJ();
    j.banco = S::at(1, 3);
    j.valorDocumento = S::at(100, 114);

    SegmentMap o = standardO(0);
    o.banco = S::at(1, 3);

    return {"Santander", HeaderHandling::ReadFirstRemittanceGuard,
            StartKind::SchedulingUntilPaid, J52Test::BlankAndCode, ReferenceToNumber::Digits,
            PaymentNumberText::Digits, VerdictRule::S, false, false,
            {a, i, j, o, standardN()}};
}

Cnab240Profile makeItau()
{
    SegmentMap a = standardA();
    a.valorDocumento = S::at(120, 134);

    SegmentMap j = standardJ();
    j.valorDocumento = S::at(100, 114);

    SegmentMap o = standardO(341);
    o.fornecedor = S::at(66, 95);
    o.reference = S::at(175, 194);
    o.valorDocumento = S::at(122, 136);
    o.valorPagamento = S::at(122, 136);
    o.vencimento = S::at(96, 103);
    o.pagamento = S::at(137, 144);

    // Tax without bar code: the tax data block of Itaú's layout carries the amount
    // due at 44-57, the amount collected at 86-99 and the collection date at 100-107.
    SegmentMap n = standardN();
    n.fornecedor = S::at(166, 195);
    n.reference = S::at(196, 215);
    n.valorDocumento = S::at(44, 57);
    n.valorPagamento = S::at(86, 99);
    n.vencimento = S::at(100, 107);
    n.pagamento = S::at(100, 107);

    return {"Itaú", HeaderHandling::ReadFirst, StartKind::SchedulingUntilPaid, J52Test::None,
            ReferenceToNumber::Trimmed, PaymentNumberText::Trimmed, VerdictRule::I, false,
            false, {a, j, o, n}};
}

Cnab240Profile makeReal()
{
    SegmentMap a = standardA();
    a.valorDocumento = S::at(120, 134);
    a.valorPagamento = S::at(120, 134);
    a.pagamento = S::at(94, 101);
    return {"Real", HeaderHandling::ReadFirst, StartKind::Payments, J52Test::None,
            ReferenceToNumber::Trimmed, PaymentNumberText::Trimmed, VerdictRule::R, false,
            false, {a, standardJ(), standardO(356), standardN()}};
}

Cnab240Profile makeHsbc()
{
    SegmentMap a{'A'};
    a.fornecedor = S::at(44, 73);
    a.banco = S::at(21, 23);
    a.agencia = S::at(24, 28);
    a.conta = S::at(30, 41);
    a.digitoConta = S::at(42, 42);
    a.reference = S::at(74, 89);
    a.valorDocumento = S::at(122, 134);
    a.valorPagamento = S::at(122, 134);
    a.vencimento = S::at(94, 101);
    a.pagamento = S::at(94, 101);
    a.occurrenceCount = 1;

    SegmentMap j{'J'};
    j.fornecedor = S::at(62, 91);
    j.banco = S::at(18, 20);
    j.agencia = S::empty();
    j.conta = S::empty();
    j.digitoConta = S::empty();
    j.reference = S::at(183, 202);
    j.valorDocumento = S::at(155, 167);
    j.valorPagamento = S::at(155, 167);
    j.vencimento = S::at(92, 99);
    j.pagamento = S::at(145, 152);
    j.accountForm = false;
    j.occurrenceCount = 1;

    return {"HSBC", HeaderHandling::ReadFirstKindDigit, StartKind::FromHeaderDigit,
            J52Test::None, ReferenceToNumber::Trimmed, PaymentNumberText::Trimmed,
            VerdictRule::H, true, true, {a, j}};
}

} // namespace

const Cnab240Profile &profileBrasil()
{
    static const Cnab240Profile p = brasilLike("Brasil", J52Test::BlankAndCode,
                                               ReferenceToNumber::Digits,
                                               PaymentNumberText::Digits);
    return p;
}

const Cnab240Profile &profileCnab240()
{
    static const Cnab240Profile p = brasilLike("CNAB240", J52Test::BlankAndCode,
                                               ReferenceToNumber::Digits,
                                               PaymentNumberText::Digits);
    return p;
}

const Cnab240Profile &profileBradescoCnab240()
{
    static const Cnab240Profile p = brasilLike("Bradesco", J52Test::CodeOnly,
                                               ReferenceToNumber::DigitsOrZero,
                                               PaymentNumberText::NumberText);
    return p;
}

const Cnab240Profile &profileSantander()
{
    static const Cnab240Profile p = makeSantander();
    return p;
}

const Cnab240Profile &profileItau()
{
    static const Cnab240Profile p = makeItau();
    return p;
}

const Cnab240Profile &profileReal()
{
    static const Cnab240Profile p = makeReal();
    return p;
}

const Cnab240Profile &profileHsbc()
{
    static const Cnab240Profile p = makeHsbc();
    return p;
}

} // namespace quira::returns
