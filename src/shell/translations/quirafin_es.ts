<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>quirafin</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>Espanhol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Financiero</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
</TS>
