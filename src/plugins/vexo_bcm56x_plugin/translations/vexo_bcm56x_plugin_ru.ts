<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>Bcm56xForm</name>
        <message>
            <source>Creating/Deleting</source>
            <translation>Создание/Удаление</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Конфигурация</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Состояние</translation>
        </message>
        <message>
            <source>Reset Configuration</source>
            <translation>Сброс настроек</translation>
        </message>
        <message>
            <source>Form</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Features</source>
            <translation>Возможности</translation>
        </message>
        <message>
            <source>Interfaces</source>
            <translation>Интерфейсы</translation>
        </message>
        <message>
            <source>Downlink</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Uplink</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Новый столбец</source>
            <translation>Новый столбец</translation>
        </message>
        <message>
            <source>Новая строка</source>
            <translation>Новая строка</translation>
        </message>
        <message>
            <source>Inte</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Ingress Rule (PVID):</source>
            <translation>Правило входа (PVID):</translation>
        </message>
        <message>
            <source>VLAN Status:</source>
            <translation>Состояние VLAN'ов:</translation>
        </message>
        <message>
            <source>Acceptable Frame Types:</source>
            <translation>Допустимые типы пакетов:</translation>
        </message>
        <message>
            <source>Participation</source>
            <translation>Участие</translation>
        </message>
        <message>
            <source>Egress rule</source>
            <translation>Правило выхода</translation>
        </message>
        <message>
            <source>Ingress Filtering:</source>
            <translation>Входная фильтрация:</translation>
        </message>
        <message>
            <source>VLAN Status</source>
            <translation>Состояние VLAN'ов</translation>
        </message>
        <message>
            <source>VLAN ID</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>VLAN Name</source>
            <translation>Имя VLAN'а</translation>
        </message>
        <message>
            <source>VLAN Creation/Deletion</source>
            <translation>Создание/удаление VLAN'ов</translation>
        </message>
        <message>
            <source>Creation</source>
            <translation>Создание</translation>
        </message>
        <message>
            <source>Deletion</source>
            <translation>Удаление</translation>
        </message>
        <message>
            <source>VLAN Configuration</source>
            <translation>Конфигурация VLAN'ов</translation>
        </message>
        <message>
            <source>VLAN ID List</source>
            <translation>Список VLAN'ов</translation>
        </message>
        <message>
            <source>1</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>(0-32 characters)</source>
            <translation>(0-32 симолов)</translation>
        </message>
        <message>
            <source>Participation all</source>
            <translation>Участие всех</translation>
        </message>
        <message>
            <source>Tagging all</source>
            <translation>Тэгирование всех</translation>
        </message>
        <message>
            <source>Include</source>
            <translation>Включен</translation>
        </message>
        <message>
            <source>Untagged</source>
            <translation>Нетэгированный</translation>
        </message>
        <message>
            <source>Slot/Port</source>
            <translation>Слот/Порт</translation>
        </message>
        <message>
            <source>Tagging</source>
            <translation>Тэгирование</translation>
        </message>
        <message>
            <source>Port</source>
            <translation>Порт</translation>
        </message>
        <message>
            <source>Egress Rule</source>
            <translation>Правило выхода</translation>
        </message>
        <message>
            <source>Port Configuration</source>
            <translation>Настройки портов</translation>
        </message>
        <message>
            <source>Ingress Rule (PVID)</source>
            <translation>Правило входа (PVID)</translation>
        </message>
        <message>
            <source>Ingress Filtering</source>
            <translation>Входная фильтрация</translation>
        </message>
        <message>
            <source>Acceptable Frame Types</source>
            <translation>Допустимые типы пакетов</translation>
        </message>
        <message>
            <source>-</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Reset VLAN Configuration</source>
            <translation>Сброс настроек VLAN'ов</translation>
        </message>
        <message>
            <source>Exercising this function will cause all VLAN configuration
 parameters to be reset to their default values</source>
            <translation>Использование этой функции приведет к сбросу всех
VLAN-параметров в их значения по умолчанию</translation>
        </message>
        <message>
            <source>Save Config</source>
            <translation>Сохранить настройки</translation>
        </message>
    </context>
    <context>
        <name>bcm56x::Bcm56xParamTab</name>
        <message>
            <source>PVID</source>
            <translation>PVID</translation>
        </message>
        <message>
            <source>the member ports</source>
            <translation>порты-участники</translation>
        </message>
        <message>
            <source>the untagged ports</source>
            <translation>нетегированные порты</translation>
        </message>
        <message>
            <source> and </source>
            <translation> и </translation>
        </message>
        <message>
            <source>VLAN not changed</source>
            <translation>VLAN не изменён</translation>
        </message>
        <message>
            <source>VLAN %1: %2 are not read from the switch yet, so the change was not sent. It stays marked; submit again once the table shows the ports.</source>
            <translation>VLAN %1: %2 ещё не прочитаны с коммутатора, поэтому изменение не отправлено. Оно остаётся отмеченным; примените его снова, когда таблица покажет порты.</translation>
        </message>
        <message>
            <source>Undef</source>
            <translation>Неопр</translation>
        </message>
        <message>
            <source>Include</source>
            <translation>Включен</translation>
        </message>
        <message>
            <source>Exclude</source>
            <translation>Исключен</translation>
        </message>
        <message>
            <source>Tagged</source>
            <translation>Тэгированный</translation>
        </message>
        <message>
            <source>Untagged</source>
            <translation>Нетэгированный</translation>
        </message>
        <message>
            <source>Admit All</source>
            <translation>Пропускать все</translation>
        </message>
        <message>
            <source>Admit Untagged</source>
            <translation>Пропускать нетэгированные</translation>
        </message>
        <message>
            <source>Admit Vlan Only</source>
            <translation>Пропускать только VLAN</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>Включен</translation>
        </message>
        <message>
            <source>Disable</source>
            <translation>Выключен</translation>
        </message>
        <message>
            <source>Create</source>
            <translation>Создать</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Удалить</translation>
        </message>
        <message>
            <source>Submit</source>
            <translation>Записать</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Сбросить</translation>
        </message>
        <message>
            <source>Creating VLAN</source>
            <translation>Создание VLAN'а</translation>
        </message>
        <message>
            <source>Incorrect VLAN ID</source>
            <translation>Неверный VLAN ID</translation>
        </message>
        <message>
            <source>VLAN ID must be between 2 and %1</source>
            <translation>номер VLAN'а должен находиться между 2 и %1</translation>
        </message>
        <message>
            <source>This VLAN already exist</source>
            <translation>Такой VLAN уже существует</translation>
        </message>
        <message>
            <source>Wrong name</source>
            <translation>Неверное имя</translation>
        </message>
        <message>
            <source>You can't change name of the 1 vlan</source>
            <translation>Вы не можете менять имя 1-го VLAN'а</translation>
        </message>
        <message>
            <source>Reset VLAN Configuration</source>
            <translation>Сброс настроек VLAN'а</translation>
        </message>
        <message>
            <source>Are You sure want to reset VLAN configuration?</source>
            <translation>Вы уверены, что хотите сросить все настройки VLAN'ов в состояние по умолчанию?</translation>
        </message>
        <message>
            <source>Save configuration</source>
            <translation>Сохранение настроек</translation>
        </message>
        <message>
            <source>Startup configuration will be overwritten by current configuration?</source>
            <translation>Страртовая конфигурация будет перезаписана текущей. Продолжить?</translation>
        </message>
        <message>
            <source>[Bcm56xParamTab::slotVlanConfigSubmit] VLAN %1: members not read yet, not sent</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[Bcm56xParamTab::slotVlanConfigSubmit] VLAN %1: untagged ports not read yet, not sent</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>bcm56x::Bcm56xPlugin</name>
        <message>
            <source>Writing error</source>
            <translation>Ошибка записи</translation>
        </message>
        <message>
            <source>No connection to server</source>
            <translation>Нет соединения с сервером</translation>
        </message>
        <message>
            <source>VLAN %1: the port mask %2 came with %3 octets instead of %4 %5 times; not read again</source>
            <translation>VLAN %1: маска портов %2 получена %5 раз с %3 октетами вместо %4; повторно не читается</translation>
        </message>
        <message>
            <source>[Bcm56xPlugin::requestPortVlanTableParams] %1 is no port of the switch, ignored</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
