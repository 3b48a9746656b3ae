<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>bcm56x_ifaces::Bcm56xIfacesPlugin</name>
        <message>
            <source>#Iface</source>
            <translation>№ интерфейса</translation>
        </message>
        <message>
            <source>%1 interface</source>
            <translation>%1 интерфейс</translation>
        </message>
        <message>
            <source>Admin status</source>
            <translation>Состояние (запись)</translation>
        </message>
        <message>
            <source>Alias:</source>
            <translation>Псевдоним:</translation>
        </message>
        <message>
            <source>Auto read</source>
            <translation>Периодическое чтение</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Ошибка</translation>
        </message>
        <message>
            <source>Change alias</source>
            <translation>Изменить псевдоним</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Очистить</translation>
        </message>
        <message>
            <source>High speed</source>
            <translation>Макс. скорость</translation>
        </message>
        <message>
            <source>In broadcasat packets</source>
            <translation>Широковещательные пакеты (вх.)</translation>
        </message>
        <message>
            <source>In discards</source>
            <translation>Отброшенные (вх.)</translation>
        </message>
        <message>
            <source>In errors</source>
            <translation>Ошибки (вх.)</translation>
        </message>
        <message>
            <source>In multicasat packets</source>
            <translation>Многоадресные пакеты (вх.)</translation>
        </message>
        <message>
            <source>In octets</source>
            <translation>Байты (вх.)</translation>
        </message>
        <message>
            <source>In unicast packets</source>
            <translation>Одноадресные пакеты (вх.)</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Oper status</source>
            <translation>Состояние (чтение)</translation>
        </message>
        <message>
            <source>Out broadcast packets</source>
            <translation>Широковещательные пакеты (вых.)</translation>
        </message>
        <message>
            <source>Out discards</source>
            <translation>Отброшенные (вых.)</translation>
        </message>
        <message>
            <source>Out errors</source>
            <translation>Ошибки (вых.)</translation>
        </message>
        <message>
            <source>Out multicast packets</source>
            <translation>Многоадресные пакеты (вых.)</translation>
        </message>
        <message>
            <source>Out octets</source>
            <translation>Байты (вых.)</translation>
        </message>
        <message>
            <source>Out unicast packets</source>
            <translation>Одноадресные пакеты (вых.)</translation>
        </message>
        <message>
            <source>Reason: no connection with the host</source>
            <translation>Причина: отсутствует соединение с хостом</translation>
        </message>
        <message>
            <source>Status trap</source>
            <translation>Генерация трапов</translation>
        </message>
        <message>
            <source>Unable to write param by the next interfaces:</source>
            <translation>Невозможно произвести запись по следующим интерфейсам:</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Перечитать</translation>
        </message>
        <message>
            <source>Writing error</source>
            <translation>Ошибка записи</translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>Выкл.</translation>
        </message>
        <message>
            <source>down</source>
            <translation>Опущен</translation>
        </message>
        <message>
            <source>enabled</source>
            <translation>Вкл.</translation>
        </message>
        <message>
            <source>up</source>
            <translation>Поднят</translation>
        </message>
        <message>
            <source>MTU</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
