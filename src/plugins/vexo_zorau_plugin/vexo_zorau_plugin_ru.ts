<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>zorau::ZorAuPlugin</name>
        <message>
            <source>num</source>
            <translation>Номер абонетского уплотнителя</translation>
        </message>
        <message>
            <source>eth</source>
            <translation>сетевой интерфейс</translation>
        </message>
        <message>
            <source>ak</source>
            <translation>телефонный комплект</translation>
        </message>
        <message>
            <source>#au</source>
            <translation>Абонентский уплотнитель</translation>
        </message>
        <message>
            <source>On/Off DP</source>
            <translation>Включить/выключить ДП</translation>
        </message>
        <message>
            <source>On/off DP. Indicator DP.</source>
            <translation>Включить/выключить ДП. Индикатор ДП.</translation>
        </message>
        <message>
            <source>Reset config</source>
            <translation>Сброс настроек</translation>
        </message>
        <message>
            <source>Pork AK State And Measurements</source>
            <translation>Параметры телефонных комплектов</translation>
        </message>
        <message>
            <source>Ethernet Links And Firmware Information</source>
            <translation>Сетевые интерфейсы и информация о прошивке</translation>
        </message>
        <message>
            <source>Firmware Information</source>
            <translation>Информация</translation>
        </message>
        <message>
            <source>Firmware Version</source>
            <translation>Версия</translation>
        </message>
        <message>
            <source>Release Date</source>
            <translation>Дата сборки</translation>
        </message>
        <message>
            <source>Uptime</source>
            <translation>Время работы</translation>
        </message>
        <message>
            <source>%1 d. %2 h. %3 min.</source>
            <translation>%1 дн. %2 ч. %3 мин.</translation>
        </message>
        <message>
            <source>Reboot Board</source>
            <translation>Перезагрузка платы</translation>
        </message>
        <message>
            <source>Ethernet Link State</source>
            <translation>Статус сетевого интерфейса</translation>
        </message>
        <message>
            <source>Port %1:</source>
            <translation>Порт %1:</translation>
        </message>
        <message>
            <source>Disable/Enable</source>
            <translation>Выключить/включить</translation>
        </message>
        <message>
            <source>Link is up</source>
            <translation>Линк поднят</translation>
        </message>
        <message>
            <source>Link is down</source>
            <translation>Линк опущен</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Включен</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>Выключен</translation>
        </message>
        <message>
            <source>UNDEF</source>
            <translation>НЕОПРЕДЕЛЁН</translation>
        </message>
        <message>
            <source>Read logs</source>
            <translation>Загрузка журнала сообщений</translation>
        </message>
        <message>
            <source>Read</source>
            <translation>Загрузить</translation>
        </message>
        <message>
            <source>Load Firmware</source>
            <translation>Обновить прошивку</translation>
        </message>
        <message>
            <source>Flash all</source>
            <translation>Обновить все</translation>
        </message>
        <message>
            <source>Firmware Type</source>
            <translation>Тип прошивки</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Обновить</translation>
        </message>
        <message>
            <source>Port %1 AK State:</source>
            <translation>Состояние тел. комплекта на порту %1 : </translation>
        </message>
        <message>
            <source>Loading ...</source>
            <translation>Проведение измерений...</translation>
        </message>
        <message>
            <source>Measure</source>
            <translation>Запустить измерение</translation>
        </message>
        <message>
            <source>Direct voltage measurement</source>
            <translation>Превышение над номинальными напряжениями, В</translation>
        </message>
        <message>
            <source>Insulation resistance measurement</source>
            <translation>Значения сопротивлений изоляции, Ом</translation>
        </message>
        <message>
            <source>Pick up the phone defining</source>
            <translation>Телефонные параметры, Ом</translation>
        </message>
        <message>
            <source>A/GND AC voltage</source>
            <translation>AC м/у А и GND</translation>
        </message>
        <message>
            <source>B/GND AC voltage</source>
            <translation>AC м/у B и GND</translation>
        </message>
        <message>
            <source>A/B AC voltage</source>
            <translation>AC м/у А и B</translation>
        </message>
        <message>
            <source>A/GND DC voltage</source>
            <translation>DC м/у А и GND</translation>
        </message>
        <message>
            <source>B/GND DC voltage</source>
            <translation>DC м/у B и GND</translation>
        </message>
        <message>
            <source>A/B DC voltage</source>
            <translation>DC м/у А и B</translation>
        </message>
        <message>
            <source>A/GND RFT</source>
            <translation>R м/у А и GND</translation>
        </message>
        <message>
            <source>B/GND RFT</source>
            <translation>R м/у B и GND</translation>
        </message>
        <message>
            <source>A/B RFT</source>
            <translation>R м/у А и B</translation>
        </message>
        <message>
            <source>A/B resistance, Low voltage</source>
            <translation>R м/у A и B при низком напряжении</translation>
        </message>
        <message>
            <source>A/B resistance, High voltage</source>
            <translation>R м/у A и B при высоком напряжении</translation>
        </message>
        <message>
            <source>TONE_NO_PLAYED</source>
            <translation>Трубка поднята</translation>
        </message>
        <message>
            <source>TONE_PLAYED</source>
            <translation>Трубка поднята</translation>
        </message>
        <message>
            <source>TONE_SILENCE</source>
            <translation>Трубка поднята</translation>
        </message>
        <message>
            <source>HOOK_ON_STATE</source>
            <translation>Трубка опущена</translation>
        </message>
        <message>
            <source>PHONE_NOT_FOUND</source>
            <translation>Тел. комплект не обнаружен</translation>
        </message>
        <message>
            <source>Measuring when hook is off</source>
            <translation>Измерение при поднятой трубке!</translation>
        </message>
        <message>
            <source>Hook-off Detected!

When hook is off, measurement could couse errorneus state of SLIC!

If you are shure, that hook should not been off, check that resistance between TIP and RING is more than 1.5 kOhm.</source>
            <translation>Определено поднятие трубки!

При поднятой трубки измерения могут привести к ошибочным результатам и сбоям в работе абонентского комплекта!

Если вы уверены, что трубка не должна быть поднята, проверьте, что сопротивление линии от устройства до абонента более 1.5 кОм.</translation>
        </message>
        <message>
            <source>Path To Firmware</source>
            <translation>Путь до файла прошивки</translation>
        </message>
        <message>
            <source>Firmware file (*.dat);;Other (*.*)</source>
            <translation>Файл прошивки (*.dat);;Другие (*.*)</translation>
        </message>
        <message>
            <source>WRONG FIRMWARE</source>
            <translation>Неверный файл прошивки</translation>
        </message>
        <message>
            <source>UNSUPPORTED FIRMWARE VERSION</source>
            <translation>Неподдерживаемая версия файла прошивки</translation>
        </message>
        <message>
            <source>'%1' is not a regular file</source>
            <translation>«%1» — не обычный файл</translation>
        </message>
        <message>
            <source>file not found</source>
            <translation>Файл не найден</translation>
        </message>
        <message>
            <source>File does not exist</source>
            <translation>Файл не найден</translation>
        </message>
        <message>
            <source>wrong file</source>
            <translation>Ошибочный файл</translation>
        </message>
        <message>
            <source>Unable to read file</source>
            <translation>Невозможно прочитать файл</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Ошибка</translation>
        </message>
        <message>
            <source>This type of firmware is wrong
Or selected file is not firmware</source>
            <translation>Этот тип прошивки ошибочен или выбран файл не содержащий прошивки</translation>
        </message>
        <message>
            <source>Mismatch firmware version</source>
            <translation>Не совпадает версия прошивки</translation>
        </message>
        <message>
            <source>Are You sure want to load firmware with other version?</source>
            <translation>Вы действительно хотите загрузить прошивку другой версии ?</translation>
        </message>
        <message>
            <source>Mismatch firmware type</source>
            <translation>Не совпадает тип прошивки</translation>
        </message>
        <message>
            <source>Are You sure want to load firmware with other type?</source>
            <translation>Вы уверены, что хотите перепрошить устройство несоответствующим файлом прошивки?</translation>
        </message>
        <message>
            <source>Waiting, loading firmware to main server in process</source>
            <translation>Подождите, идет отправка прошивки на основной сервер</translation>
        </message>
        <message>
            <source>Waiting, loading firmware to the ZOR-AU board #%1 in process</source>
            <translation>Подождите, идет отправка прошивки на ЗОР-АУ №%1</translation>
        </message>
        <message>
            <source>Loading firmware to main server finished, update process started</source>
            <translation>Отправка прошивки на основной сервер закончена, запущен процесс обновления ЗОР-АУ</translation>
        </message>
        <message>
            <source>Save File</source>
            <translation>Сохранить файл</translation>
        </message>
        <message>
            <source>Log file (*.gz);;All files (*)</source>
            <translation>Файл логов (*.gz);;Все файлы (*)</translation>
        </message>
        <message>
            <source>Request for reboot</source>
            <translation>Запрос перезагрузки</translation>
        </message>
        <message>
            <source>Are You sure want to reboot board?</source>
            <translation>Вы уверены, что хотите перезагрузить плату?</translation>
        </message>
        <message>
            <source>Request for reset config</source>
            <translation>Запрос на сброс настроек</translation>
        </message>
        <message>
            <source>Are You sure want to reset config?
Config will be reset to default value (including IP-address).
Board will be reboot</source>
            <translation>Вы уверены, что хотите сбросить настройки?
Настройки будут сброшены в значение по умолчанию (включая IP-адреса).
Плата будет перезагружена</translation>
        </message>
        <message>
            <source>ЗОР АУ</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Can't find %1 in DeviceDb  </source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: parameter '%1' has the unexpected type %2; its values are ignored</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: the log file '%1' named by the node is refused or missing</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: file transfer notice with an invalid file name ignored</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: the log path '%1' is a folder; the log is not saved</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: the log path '%1' is no regular file; the log is not saved</source>
            <translation>ЗОР АУ: путь журнала '%1' указывает не на обычный файл; журнал не сохранён</translation>
        </message>
        <message>
            <source>ZOR-AU: the log file '%1' could not be written</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The firmware could not be sent to the board</source>
            <translation>Не удалось отправить прошивку на плату</translation>
        </message>
        <message>
            <source>ZOR-AU: interface %1 of board %2 is not known yet; nothing written</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: interface eth0 of board %1 is not known yet; its address is not written</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: interface %1 keeps answering an empty name; not asked again</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>ZOR-AU: saved configuration sent without the interfaces that did not answer: %1</source>
            <translation>ЗОР АУ: сохранённая конфигурация отправлена без интерфейсов, которые не ответили: %1</translation>
        </message>
        <message>
            <source>The ZOR-AU board #%1 is absent; nothing is sent to it</source>
            <translation>Плата ЗОР-АУ №%1 отсутствует; ничего не отправлено</translation>
        </message>
        <message>
            <source>The log could not be asked of the board</source>
            <translation>Не удалось запросить журнал у платы</translation>
        </message>
        <message>
            <source>The log could not be saved as %1.
%2</source>
            <translation>Не удалось сохранить журнал в %1.
%2</translation>
        </message>
        <message>
            <source>The log is saved as %1</source>
            <translation>Журнал сохранён в %1</translation>
        </message>
        <message>
            <source>The command could not be sent to the board</source>
            <translation>Не удалось отправить команду на плату</translation>
        </message>
        <message>
            <source>It is a folder.</source>
            <translation>Это папка.</translation>
        </message>
        <message>
            <source>The board sent no log file.</source>
            <translation>Плата не прислала файл журнала.</translation>
        </message>
        <message>
            <source>The measurement of %1 could not be started: the command was not sent</source>
            <translation>Измерение %1 не запущено: команда не отправлена</translation>
        </message>
        <message>
            <source>The board sent nothing of the log for %1 s.</source>
            <translation>Плата не прислала ничего из журнала за %1 с.</translation>
        </message>
        <message>
            <source>The connection was lost.</source>
            <translation>Связь потеряна.</translation>
        </message>
        <message>
            <source>The board refused to give the log.</source>
            <translation>Плата отказала в выдаче журнала.</translation>
        </message>
        <message>
            <source>ZOR-AU: the log was not received; '%1' is not saved (%2)</source>
            <translation>ЗОР АУ: журнал не получен; '%1' не сохранён (%2)</translation>
        </message>
    </context>
</TS>
