<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>teste</name>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
</context>
</TS>
