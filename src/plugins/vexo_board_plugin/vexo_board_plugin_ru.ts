<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>board::BoardPlugin</name>
        <message>
            <source>%1 d. %2 h. %3 min.</source>
            <translation>%1 дн. %2 ч. %3 мин.</translation>
        </message>
        <message>
            <source>Are You sure want to load firmware with other type?</source>
            <translation>Вы уверены, что хотите загрузить прошивку другого типа?</translation>
        </message>
        <message>
            <source>Are You sure want to load firmware with other version?</source>
            <translation>Вы уверены, что хотите загрузить прошивку другой версии?</translation>
        </message>
        <message>
            <source>Are You sure want to reboot board?</source>
            <translation>Вы уверены что хотите перезагрузить плату?</translation>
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
            <source>Change</source>
            <translation>Изменить</translation>
        </message>
        <message>
            <source>Date &amp; Time</source>
            <translation>Дата и время</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>Дата/время</translation>
        </message>
        <message>
            <source>Entered passwords do not match!</source>
            <translation>Введенные пароли не совпадают!</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Ошибка</translation>
        </message>
        <message>
            <source>File does not exist</source>
            <translation>Файл не существует</translation>
        </message>
        <message>
            <source>Firmware Information</source>
            <translation>Информация о прошивке</translation>
        </message>
        <message>
            <source>Firmware Type</source>
            <translation>Тип</translation>
        </message>
        <message>
            <source>Firmware Version</source>
            <translation>Версия</translation>
        </message>
        <message>
            <source>Firmware file (*.dat);;Other (*.*)</source>
            <translation>Файл прошивки (*.dat);;Другое (*.*)</translation>
        </message>
        <message>
            <source>Irkutsk Time UTC+8 (MSK+5)</source>
            <translation>Иркутское время GMT+8 (МСК+5)</translation>
        </message>
        <message>
            <source>Kaliningrad Time UTC+2 (MSK-1)</source>
            <translation>Калининградское Время GMT+2 (МСК-1)</translation>
        </message>
        <message>
            <source>Krasnoyarsk Time UTC+7 (MSK+4)</source>
            <translation>Красноярское Время GMT+7 (МСК+4)</translation>
        </message>
        <message>
            <source>Load Firmware</source>
            <translation>Обновление прошивки</translation>
        </message>
        <message>
            <source>Mac-address</source>
            <translation>MAC-адрес</translation>
        </message>
        <message>
            <source>Magadan Time UTC+11 (MSK+8)</source>
            <translation>Магаданское Время GMT+11 (МСК+8)</translation>
        </message>
        <message>
            <source>Mismatch firmware type</source>
            <translation>Несоответствующие типы прошивок</translation>
        </message>
        <message>
            <source>Mismatch firmware version</source>
            <translation>Несоответствующие версии прошивок</translation>
        </message>
        <message>
            <source>Moscow Time UTC+3</source>
            <translation>Московское Время GMT+3</translation>
        </message>
        <message>
            <source>New password</source>
            <translation>Новый пароль</translation>
        </message>
        <message>
            <source>New password (repeat)</source>
            <translation>Новый пароль (повтор)</translation>
        </message>
        <message>
            <source>Ntp Server</source>
            <translation>NTP-сервер</translation>
        </message>
        <message>
            <source>Omsk (Novosibirsk) Time UTC+6 (MSK+3)</source>
            <translation>Омское (Новосибирское) Время GMT+6 (МСК+3)</translation>
        </message>
        <message>
            <source>Password changed successfully.</source>
            <translation>Пароль успешно изменен.</translation>
        </message>
        <message>
            <source>Path To Firmware</source>
            <translation>Путь к прошивке</translation>
        </message>
        <message>
            <source>Please, be careful!</source>
            <translation>Пожалуйста, будьте внимательны!</translation>
        </message>
        <message>
            <source>Please, try again.</source>
            <translation>Пожалуйста, попробуйте еще.</translation>
        </message>
        <message>
            <source>Reboot Board</source>
            <translation>Перезагрузка платы</translation>
        </message>
        <message>
            <source>Release Date</source>
            <translation>Дата сборки</translation>
        </message>
        <message>
            <source>Request for reboot</source>
            <translation>Запрос на перезагрузку</translation>
        </message>
        <message>
            <source>Request for reset config</source>
            <translation>Запрос на сброс настроек</translation>
        </message>
        <message>
            <source>Reset configuration</source>
            <translation>Сброс настроек</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Установить</translation>
        </message>
        <message>
            <source>Snmp Trap Servers</source>
            <translation>SNMP-inform сервера</translation>
        </message>
        <message>
            <source>Specadmin password setup</source>
            <translation>Смена пароля пользователя specadmin</translation>
        </message>
        <message>
            <source>Sync with the system time</source>
            <translation>Синх. с сист. временем</translation>
        </message>
        <message>
            <source>System</source>
            <translation>Система</translation>
        </message>
        <message>
            <source>This type of firmware is wrong
Or selected file is not firmware</source>
            <translation>Неверный тип прошивки
Или выбранный файл не является прошивкой</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Часовой пояс</translation>
        </message>
        <message>
            <source>UNDEFINED</source>
            <translation>НЕ ОПРЕДЕЛЕНО</translation>
        </message>
        <message>
            <source>UNSUPPORTED FIRMWARE VERSION</source>
            <translation>НЕПОДДЕРЖИВАЕМАЯ ВЕРСИЯ</translation>
        </message>
        <message>
            <source>Unable to read file</source>
            <translation>Невозможно прочитать файл</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Обновить</translation>
        </message>
        <message>
            <source>Uptime</source>
            <translation>Время работы</translation>
        </message>
        <message>
            <source>Vladivostok Time UTC+10 (MSK+7)</source>
            <translation>Владивостокское Время GMT+10 (МСК+7)</translation>
        </message>
        <message>
            <source>WRONG FIRMWARE</source>
            <translation>НЕВЕРНАЯ ПРОШИВКА</translation>
        </message>
        <message>
            <source>The connection was lost: the firmware upload was interrupted</source>
            <translation>Связь потеряна: загрузка прошивки прервана</translation>
        </message>
        <message>
            <source>Waiting while updating firmware</source>
            <translation>Подождите, идет перепрошивка платы</translation>
        </message>
        <message>
            <source>Waiting, loading firmware to the board in process</source>
            <translation>Подождите, идет процесс загрузки прошивки на плату</translation>
        </message>
        <message>
            <source>Yakutsk Time UTC+9 (MSK+6)</source>
            <translation>Якутское Время GMT+9 (МСК+6)</translation>
        </message>
        <message>
            <source>Yekaterinburg Time UTC+5 (MSK+2)</source>
            <translation>Екатеринбургское Время GMT+5 (МСК+2)</translation>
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
            <source>log view</source>
            <translation>Журнал сообщений с сервера</translation>
        </message>
        <message>
            <source>parameters</source>
            <translation>Параметры</translation>
        </message>
        <message>
            <source>patching bootloader</source>
            <translation>замена загрузчика</translation>
        </message>
        <message>
            <source>updating base file system</source>
            <translation>Обновление файловой системы</translation>
        </message>
        <message>
            <source>updating etc partition</source>
            <translation>обновление остальных разделов</translation>
        </message>
        <message>
            <source>updating kernel</source>
            <translation>обновление ядра</translation>
        </message>
        <message>
            <source>updating log partition</source>
            <translation>обновление раздела журналирования</translation>
        </message>
        <message>
            <source>wrong file</source>
            <translation>Неверный файл</translation>
        </message>
        <message>
            <source>Система</source>
            <translation>Система</translation>
        </message>
        <message>
            <source>[BoardPlugin::slotSetTimeZone] No time zone selected; nothing written</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The password may not be empty.</source>
            <translation>Пароль не может быть пустым.</translation>
        </message>
        <message>
            <source>The firmware could not be sent to the board</source>
            <translation>Не удалось отправить прошивку на плату</translation>
        </message>
        <message>
            <source>Board: saved configuration sent without the parameters that did not answer: %1</source>
            <translation>Плата: сохранённая конфигурация отправлена без параметров, которые не ответили: %1</translation>
        </message>
    </context>
    <context>
        <name>board::LogPropertyDelegate</name>
        <message>
            <source>Дате и времени</source>
            <translation>Дате и времени</translation>
        </message>
        <message>
            <source>Источнику сообщений</source>
            <translation>Источнику сообщений</translation>
        </message>
        <message>
            <source>Не сортировать</source>
            <translation>Не сортировать</translation>
        </message>
        <message>
            <source>Все</source>
            <translation>Все</translation>
        </message>
        <message>
            <source>Сервера</source>
            <translation>Сервера</translation>
        </message>
        <message>
            <source>Ядра</source>
            <translation>Ядра</translation>
        </message>
        <message>
            <source>Линии</source>
            <translation>Линии</translation>
        </message>
        <message>
            <source>Остальные</source>
            <translation>Остальные</translation>
        </message>
    </context>
    <context>
        <name>board::LogView</name>
        <message>
            <source>The log was not received</source>
            <translation>Журнал не получен</translation>
        </message>
        <message>
            <source>The board refused to give the log</source>
            <translation>Плата отказала в выдаче журнала</translation>
        </message>
        <message>
            <source>The file %1 could not be read</source>
            <translation>Файл %1 не прочитан</translation>
        </message>
        <message>
            <source>The file %1 was read only in part</source>
            <translation>Файл %1 прочитан не полностью</translation>
        </message>
        <message>
            <source>The file %1 could not be read</source>
            <translation>Файл %1 не прочитан</translation>
        </message>
        <message>
            <source>The connection was lost: the log was not received</source>
            <translation>Связь потеряна: журнал не получен</translation>
        </message>
        <message>
            <source>[LogViewPlugin::loadLog] The read of '%1' was refused</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[LogViewPlugin::slotParamHasRead] Refused log file name '%1'</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[LogViewPlugin::slotParamHasRead] Can't take log file '%1'</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[LogViewPlugin::slotParamHasRead] Can't write '%1' or '%2'</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Save File</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Gz file (*.gz);</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Open Log File</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>[LogViewPlugin] No folder of its own for the log files (%1); the working folder is used</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Saving the log archive</source>
            <translation>Сохранение архива журнала</translation>
        </message>
        <message>
            <source>%1 already exists.
Do you want to replace it?</source>
            <translation>%1 уже существует.
Заменить его?</translation>
        </message>
        <message>
            <source>[LogViewPlugin::saveGzFileTo] Can't save the log archive as '%1': %2</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>The log archive could not be saved as %1.
%2</source>
            <translation>Не удалось сохранить архив журнала как %1.
%2</translation>
        </message>
    </context>
</TS>
