<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>NetForm</name>
        <message>
            <source>Ethernet</source>
            <translation>Ethernet</translation>
        </message>
        <message>
            <source>Bridge</source>
            <translation>Мосты</translation>
        </message>
        <message>
            <source>Vlan</source>
            <translation>VLAN</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>Другие</translation>
        </message>
        <message>
            <source>Form</source>
            <translation>Настройка сети</translation>
        </message>
        <message>
            <source>NETWORK</source>
            <translation>Типы интерфейсов</translation>
        </message>
        <message>
            <source>Interfaces</source>
            <translation>Интерфейсы</translation>
        </message>
        <message>
            <source>ipv4address</source>
            <translation>IP адреса</translation>
        </message>
        <message>
            <source>ipv4route</source>
            <translation>маршрутизация</translation>
        </message>
        <message>
            <source>bootproto</source>
            <translation>способ настройки</translation>
        </message>
        <message>
            <source>requires</source>
            <translation>требуются</translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>не используется</translation>
        </message>
        <message>
            <source>mac address</source>
            <translation>MAC адрес</translation>
        </message>
        <message>
            <source>mtu</source>
            <translation>MTU</translation>
        </message>
        <message>
            <source>host</source>
            <translation>основной интерфейс</translation>
        </message>
        <message>
            <source>spanning tree protocol</source>
            <translation>STP</translation>
        </message>
        <message>
            <source>bridge forward delay</source>
            <translation>задержка форвардинга</translation>
        </message>
        <message>
            <source>vlan id</source>
            <translation>VLAN tag</translation>
        </message>
        <message>
            <source>type</source>
            <translation>тип</translation>
        </message>
        <message>
            <source>New connection</source>
            <translation>Создать интерфейс</translation>
        </message>
        <message>
            <source>Write</source>
            <translation>Сохранить конфигурацию</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Применить конфигурацию</translation>
        </message>
        <message>
            <source>Delete connection</source>
            <translation>Удалить интерфейс</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Воcстановить</translation>
        </message>
    </context>
    <context>
        <name>net::NetPlugin</name>
        <message>
            <source>UNDEF</source>
            <translation>НЕОПРЕДЕЛЁН</translation>
        </message>
        <message>
            <source>Ethernet</source>
            <translation>Ethernet</translation>
        </message>
        <message>
            <source>Bridge</source>
            <translation>Мосты</translation>
        </message>
        <message>
            <source>Vlan</source>
            <translation>VLAN</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>Другие</translation>
        </message>
        <message>
            <source>Create new iface</source>
            <translation>Создать новый интерфейс</translation>
        </message>
        <message>
            <source>name</source>
            <translation>Имя интерфейса</translation>
        </message>
        <message>
            <source>no</source>
            <translation>включен</translation>
        </message>
        <message>
            <source>yes</source>
            <translation>отключен</translation>
        </message>
        <message>
            <source>IP address</source>
            <translation>IP адрес</translation>
        </message>
        <message>
            <source>WARNING failure in [NetPlugin::requestNetCmdParam] : Can't find %1 in DeviceDb  </source>
            <translation>ПРЕДУПРЕЖДЕНИЕ: ошибка в [NetPlugin::requestNetCmdParam] : устройство %1 не найдено в DeviceDb  </translation>
        </message>
        <message>
            <source>WARNING failure in [NetPlugin::requestNetParam] : Can't find %1 in DeviceDb  </source>
            <translation>ПРЕДУПРЕЖДЕНИЕ: ошибка в [NetPlugin::requestNetParam] : устройство %1 не найдено в DeviceDb  </translation>
        </message>
        <message>
            <source>Сеть</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[NetPlugin::slotParamHasRead] '%1' of %2 is a number, a text was expected; the value is dropped</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[NetPlugin::slotParamHasRead] '%1' of %2 is a text, a number was expected; the value is dropped</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>static</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>dhcp</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>dhcp-static</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>dhcp-ipv4ll</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>dhcp-ipv4ll-static</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>eth</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>bri</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>vlan</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>"родительский" интерфейс</source>
            <translation>"родительский" интерфейс</translation>
        </message>
        <message>
            <source>Таблица маршрутизации</source>
            <translation>Таблица маршрутизации</translation>
        </message>
        <message>
            <source>Протокол конфигурации IP адресов</source>
            <translation>Протокол конфигурации IP адресов</translation>
        </message>
        <message>
            <source>Тип мосты \ vlanы \ и.т.д.</source>
            <translation>Тип мосты \ vlanы \ и.т.д.</translation>
        </message>
        <message>
            <source>Отключение интерфейса</source>
            <translation>Отключение интерфейса</translation>
        </message>
        <message>
            <source>MAC адрес</source>
            <translation>MAC адрес</translation>
        </message>
        <message>
            <source>Максимальный размер блока</source>
            <translation>Максимальный размер блока</translation>
        </message>
        <message>
            <source>Индентификатор vlan</source>
            <translation>Индентификатор vlan</translation>
        </message>
        <message>
            <source>Параметр STP для мостов</source>
            <translation>Параметр STP для мостов</translation>
        </message>
        <message>
            <source>Параметр SETFD для мостов</source>
            <translation>Параметр SETFD для мостов</translation>
        </message>
        <message>
            <source>[NetPlugin::createWriteQuery] '%1' is no MAC address; nothing is written</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[NetPlugin::newConnection] The interface name holds control characters; nothing is sent</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>An interface name is 1 to 15 characters: letters, digits, '.', '_' or '-'.</source>
            <translation>Имя интерфейса: от 1 до 15 символов (латинские буквы, цифры, '.', '_' или '-').</translation>
        </message>
        <message>
            <source>Delete connection</source>
            <translation>Удалить интерфейс</translation>
        </message>
        <message>
            <source>Are you sure you want to delete the interface %1?</source>
            <translation>Вы уверены, что хотите удалить интерфейс %1?</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Восстановить</translation>
        </message>
        <message>
            <source>Are you sure you want to restore the network settings?
Changes that were not written are lost.</source>
            <translation>Вы уверены, что хотите восстановить сетевые настройки?
Незаписанные изменения будут потеряны.</translation>
        </message>
        <message>
            <source>[NetPlugin::deleteConnection] The interface name '%1' is not a valid name; nothing is sent</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[SaveConfig] Saved configuration sent without the settings that did not answer: %1</source>
            <translation>[SaveConfig] Сохранённая конфигурация отправлена без настроек, которые не ответили: %1</translation>
        </message>
        <message>
            <source>[SaveConfig] %1 has no valid interface name ('%2'); it is not saved</source>
            <translation>[SaveConfig] У %1 нет допустимого имени интерфейса ('%2'); он не сохранён</translation>
        </message>
        <message>
            <source>[SaveConfig] %1 is not saved: its name did not answer</source>
            <translation>[SaveConfig] %1 не сохранён: не получено его имя</translation>
        </message>
        <message>
            <source>[SaveConfig] %1 all have the name '%2'; none of them is saved</source>
            <translation>[SaveConfig] у %1 одно имя '%2'; ни один из них не сохранён</translation>
        </message>
        <message>
            <source>%1 (no valid interface name)</source>
            <translation>%1 (нет допустимого имени интерфейса)</translation>
        </message>
        <message>
            <source>%1 (its name '%2' is not the only one on its board)</source>
            <translation>%1 (имя '%2' не единственное на плате)</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>UNDEF</source>
            <translation>НЕОПРЕДЕЛЁН</translation>
        </message>
        <message>
            <source>no</source>
            <translation>включен</translation>
        </message>
        <message>
            <source>yes</source>
            <translation>отключен</translation>
        </message>
    </context>
</TS>
