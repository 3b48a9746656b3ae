<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>UserCapabilities</name>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>--Undefined--</source>
        <translation>-- Не определён --</translation>
    </message>
</context>
<context>
    <name>AlarmLevels</name>
    <message>
        <source>UNKNOWN</source>
        <translation>НЕИЗВЕСТНО</translation>
    </message>
</context>
<context>
    <name>NodeText</name>
    <message>
        <source>The text is longer than %1 characters (%2).</source>
        <translation>Текст длиннее %1 символов (%2).</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be sent to the node: its code page has no such character.</source>
        <translation>Символ «%1» нельзя передать узлу: в его кодовой странице нет такого символа.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be used here: only Latin letters, digits and signs are allowed.</source>
        <translation>Символ «%1» здесь недопустим: можно использовать только латинские буквы, цифры и знаки.</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>It is no regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>It is a folder, not a regular file</source>
        <translation>Это папка, а не обычный файл</translation>
    </message>
    <message>
        <source>It is a FIFO, not a regular file</source>
        <translation>Это именованный канал (FIFO), а не обычный файл</translation>
    </message>
    <message>
        <source>It is a device, not a regular file</source>
        <translation>Это устройство, а не обычный файл</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file</source>
        <translation>Это сокет, а не обычный файл</translation>
    </message>
</context>
</TS>
