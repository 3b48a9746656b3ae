<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>kit::BitBox64</name>
    <message>
        <source>menu</source>
        <translation>меню</translation>
    </message>
    <message>
        <source>check state</source>
        <translation>проверить состояние</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>очистить все</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>выбрать все</translation>
    </message>
    <message>
        <source>deselect all</source>
        <translation>снять выбор со всех</translation>
    </message>
</context>
<context>
    <name>kit::ComboBoxDelegate</name>
    <message>
        <source>disabled</source>
        <translation>не используется</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>используется</translation>
    </message>
</context>
<context>
    <name>kit::InputCheck</name>
    <message>
        <source>%1: enter IPv4 addresses, each with an optional prefix length from 0 to 32 after a slash, separated by blanks.</source>
        <translation>%1: введите IPv4-адреса через пробел, у каждого может быть длина префикса от 0 до 32 после косой черты.</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Неверное значение</translation>
    </message>
    <message>
        <source>%1: enter a whole number from %2 to %3.</source>
        <translation>%1: введите целое число от %2 до %3.</translation>
    </message>
    <message>
        <source>%1: enter a number from %2 to %3.</source>
        <translation>%1: введите число от %2 до %3.</translation>
    </message>
    <message>
        <source>%1: enter an IPv4 address, four numbers from 0 to 255 separated by dots.</source>
        <translation>%1: введите IPv4-адрес — четыре числа от 0 до 255 через точку.</translation>
    </message>
    <message>
        <source>%1: enter a MAC address, six pairs of hexadecimal digits separated by colons.</source>
        <translation>%1: введите MAC-адрес — шесть пар шестнадцатеричных цифр через двоеточие.</translation>
    </message>
    <message>
        <source>%1: enter IPv4 addresses, each with an optional port from 1 to 65535 after a colon, separated by commas.</source>
        <translation>%1: введите IPv4-адреса через запятую, у каждого может быть порт от 1 до 65535 после двоеточия.</translation>
    </message>
</context>
<context>
    <name>kit::WriteCheck</name>
    <message>
        <source>The write of %1.%2 was not sent: the node is not connected or has no such parameter</source>
        <translation>Запись %1.%2 не отправлена: нет соединения с узлом или у него нет такого параметра</translation>
    </message>
    <message>
        <source>The write of %1.%2 was refused: the node is not connected; nothing is sent</source>
        <translation>Запись %1.%2 отклонена: нет соединения с узлом; ничего не отправлено</translation>
    </message>
    <message>
        <source>The edit was not written: the node is not connected or writing is not allowed; the cell shows the value it had</source>
        <translation>Изменение не записано: нет соединения с узлом или запись не разрешена; в ячейке прежнее значение</translation>
    </message>
</context>
</TS>
