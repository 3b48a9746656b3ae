#include "actionlistparser.h"
#include "clienttranslators.h"
#include "enginebox.h"
#include "exportsettingsdialog.h"
#include "hostgraph.h"
#include "importsettingsdialog.h"
#include "log.h"
#include "mainwindow.h"
#include "share.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QWizardPage>

#include <memory>

// The Russian texts that the interface must show word for word, typos and double blanks
// included, checked against the compiled catalogues as the program and the terminals embed them.
class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fixedTexts_data();
    void fixedTexts();
    void kernelLinesStayAsWritten_data();
    void kernelLinesStayAsWritten();
    void kernelLogLineThroughItsPath();
    void xmlReasonsStayEnglish_data();
    void xmlReasonsStayEnglish();
    void qtCatalogueEmbedded();
    void shellShowsRussian_data();
    void shellShowsRussian();

private:
    QTranslator* catalogue(const QString& name);
    std::vector<std::unique_ptr<QLibrary>> m_modules;
    QHash<QString, QTranslator*> m_catalogues;
};

namespace
{
struct FixedText {
    const char* catalogue; // the name between "vexo_" and "_ru"
    const char* context;
    const char* source;
    const char* russian;
};

// The table of the interface's fixed Russian texts.
const FixedText kFixedTexts[] = {
    // the lines of a whole-node save, shell and terminals
    {"client", "MainWindow", "[MainWindow::timeoutCreateConfig()] No configuration answer in time from: %1",
     "[MainWindow::timeoutCreateConfig()] Вовремя не получена конфигурация от: %1"},
    {"client", "MainWindow",
     "[MainWindow::querySaveConfig()] No terminal saves the configuration of hosts of type '%1'; nothing "
     "saved",
     "[MainWindow::querySaveConfig()] Ни один терминал не сохраняет конфигурацию узлов типа '%1'; ничего не "
     "сохранено"},
    {"client", "ExportSettingsDialog", "Nothing was written: none of the chosen settings files exists.",
     "Ничего не записано: ни одного из выбранных файлов настроек нет."},
    {"vmt_plugin", "vmt::VmtParamTab", "No connection: the command was not sent",
     "Нет соединения: команда не отправлена"},
    {"vmt_plugin", "vmt::SaveConfig",
     "DSLAM configuration export: no answer in time for %1; saved without new values",
     "Сохранение конфигурации DSLAM: нет ответа вовремя для %1; сохранено без новых значений"},
    {"net_plugin", "net::NetPlugin",
     "[SaveConfig] Saved configuration sent without the settings that did not answer: %1",
     "[SaveConfig] Сохранённая конфигурация отправлена без настроек, которые не ответили: %1"},
    {"net_plugin", "net::NetPlugin", "[SaveConfig] %1 is not saved: its name did not answer",
     "[SaveConfig] %1 не сохранён: не получено его имя"},
    {"board_plugin", "board::BoardPlugin",
     "Board: saved configuration sent without the parameters that did not answer: %1",
     "Плата: сохранённая конфигурация отправлена без параметров, которые не ответили: %1"},
    {"zorau_plugin", "zorau::ZorAuPlugin",
     "ZOR-AU: saved configuration sent without the interfaces that did not answer: %1",
     "ЗОР АУ: сохранённая конфигурация отправлена без интерфейсов, которые не ответили: %1"},
    {"dolk_plugin", "dolk::DolkPlugin",
     "Dolk configuration: %1 of %2 not read within %3 ms; answered with the values at hand",
     "Конфигурация СОРН: %1 устройства %2 не прочитаны за %3 мс; ответ дан с имеющимися значениями"},
    {"tdmip_plugin", "tdmip::TdmIpPlugin",
     "TDMIP configuration: no complete answer from %1 within %2 ms; answered with the values at hand",
     "Конфигурация TDMIP: нет полного ответа от %1 за %2 мс; ответ дан с имеющимися значениями"},
    // vexo_client_ru
    {"client", "QObject", "Operator", "Оператор"},
    {"client", "MainWindow", "&File", "&Файл"},
    {"client", "MainWindow", "&Window", "&Окно"},
    {"client", "MainWindow", "&Tools", "&Инструменты"},
    {"client", "MainWindow", "&View", "&Вид"},
    {"client", "MainWindow", "&Security", "&Безопасность"},
    {"client", "MainWindow", "&Help", "&Справка"},
    {"client", "MainWindow", "Import", "Импорт настроек"},
    {"client", "MainWindow", "Export", "Экспорт настроек"},
    {"client", "MainWindow", "&Quit", "В&ыход"},
    {"client", "MainWindow", "Network", "Сеть"},
    {"client", "LogWindow", "Log Window", "Окно сообщений"},
    {"client", "MainWindow", "Log Window", "Окно сообщений"},
    {"client", "MainWindow", "Terminal creator", "Создание терминалов"},
    {"client", "MainWindow", "&Param Table", "&Таблица параметров"},
    {"client", "MainWindow", "Template &Managment", "&Управление шаблонами"},
    {"client", "MainWindow", "Template &Creator", "&Создание шаблонов"},
    {"client", "MainWindow", "Cl&ose", "&Закрыть"},
    {"client", "MainWindow", "Close &All", "Закрыть &всё"},
    {"client", "MainWindow", "&Cascade", "&Расположить каскадом"},
    {"client", "MainWindow", "&Customize toolbar...", "&Настроить панель инструментов..."},
    {"client", "MainWindow", "Select User Type", "Выбор типа пользователя"},
    {"client", "MainWindow", "Blocking", "Блокировка"},
    {"client", "MainWindow", "Online &Help", "&Руководство пользователя"},
    {"client", "Application", "&What's happened?", "&Что случилось?"},
    {"client", "MainWindow", "About &Qt", "О &Qt"},
    {"client", "CustomizeToolBar", "-- splitter --", "-- разделитель --"},
    {"client", "MainWindow", "-- splitter --", "-- разделитель --"},
    {"client", "MainWindow", "tools", "Инструменты"},
    {"client", "MainWindow", "Administrator", "Администратор"},
    {"client", "QObject", "Administrator", "Администратор"},
    {"client", "MainWindow", "Param Table", "Таблица параметров"},
    {"client", "ExportSettingsDialog", "Save File", "Сохранить файл"},
    {"client", "MainWindow", "Save File", "Сохранить файл"},
    {"client", "MainWindow", "Templates (*.xml )", "Шаблоны (*.xml )"},
    {"client", "ExportWizard", "Export settings", "Экспорт настроек приложения"},
    {"client", "ExportWizard", "The choice of export settings", "Выбор экспортируемых настроек"},
    {"client", "ExportWizard", "Select the application settings that you want to save.",
     "Выберите настройки приложения, которые Вы хотите сохранить."},
    {"client", "ExportWizard", "Application settings", "Настройки приложения (размер и расположение окна)"},
    {"client", "ExportWizard", "Security settings", "Настройки безопасности"},
    {"client", "ExportWizard", "Menu settings", "Конфигурация панели инструментов"},
    {"client", "ExportWizard", "Host graph", "Дерево подключений"},
    {"client", "ExportWizard", "Saving your settings", "Сохранение настроек"},
    {"client", "ExportWizard", "Specify the name of the configuration file and the path to save it.",
     "Укажите имя файла, в который будут сохранены настройки, и место его расположения."},
    {"client", "ExportWizard", "File name", "Имя файла"},
    {"client", "ExportWizard", "Finish", "Завершение"},
    {"client", "ExportWizard", " Report Wizard to save the settings.", "Отчет мастера сохранения настроек."},
    {"client", "ExportSettingsDialog", "Applications settings saved.", "Настройки приложения сохранены."},
    {"client", "ExportSettingsDialog", "Securyty settings saved.", "Настройки безопасности сохранены."},
    {"client", "ExportSettingsDialog", "Menu settings saved.", "Конфигурация панели инструментов сохранена."},
    {"client", "ExportSettingsDialog", "Host graph saved.", "Дерево подключений сохранено."},
    {"client", "ExportSettingsDialog", "Finished.", "Завершено."},
    {"client", "ConfigActionDialog", "Open File", "Открыть файл"},
    {"client", "ImportSettingsDialog", "Open File", "Открыть файл"},
    {"client", "YStdDelegate", "Open File", "Открыть файл"},
    {"client", "AbstractLog", "[TerminalBox::createTerminal()] Can't get terminal '%1'",
     "[TerminalBox::createTerminal()] Не удается получить терминал '%1'"},
    {"client", "AbstractLog", "[TerminalBox::slotBackMessage()] Invalid terminal index: %1",
     "[TerminalBox::slotBackMessage()] Неверный индекс терминала: %1"},
    {"client", "Console", "Console_%1", "Группа_%1"},
    {"client", "AbstractLog", "Can't find/create console", "Не могу найти/создать консоль"},
    {"client", "AbstractLog", "Can't find/create console '%1'", "Не могу найти/создать консоль '%1'"},
    {"client", "AbstractLog", "Can't get terminal '%1' as QWidget",
     "Не удается получить терминал '%1' как QWidget"},
    {"client", "TerminalManager", "Terminal", "Терминалы"},
    {"client", "NodeDialog", "Host Name", "Имя хоста"},
    {"client", "TemplateManager", "Host Name", "Имя хоста"},
    {"client", "TerminalManager", "Host Name", "Имя хоста"},
    {"client", "TerminalManager", "Console", "Консоли"},
    {"client", "TerminalManager", "New", "Новый"},
    {"client", "TemplateCreator", "Create", "Создать"},
    {"client", "TerminalManager", "Create", "Создать"},
    {"client", "ConnectManager", "Delete", "Удалить"},
    {"client", "TerminalManager", "Delete", "Удалить"},
    {"client", "TerminalManager", "Move", "Переместить"},
    {"client", "AbstractLog", "[TerminalManager::slotCreateClicked()] Can't create console '%1'",
     "[ConnectManager::slotCreateClicked()] Невозможно создать консоль '%1'"},
    {"client", "AbstractLog", "[TerminalManager::slotCreateClicked()] Can't find console by name '%1'",
     "[TerminalManager::slotCreateClicked()] Не найдена консоль по имени '%1'"},
    {"client", "ConnectManager", "Connect manager", "Менеджер подключений"},
    {"client", "ConnectManager", "Connect", "Подключить"},
    {"client", "ConnectManager", "Disconnect", "Отключить"},
    {"client", "ConnectManager", "Deploy", "Развернуть"},
    {"client", "ConnectManager", "Edit", "Правка"},
    {"client", "ConnectManager", "Add", "Добавить"},
    {"client", "ConnectManager", "save config", "Сохранить конфигурацию в шаблон"},
    {"client", "ConnectManager", "new node", "Новая точка доступа"},
    {"client", "ConnectManager", "connect/disconnect", "Подключить/отключить"},
    {"client", "ConnectManager", "deploy", "Развернуть систему мониторинга"},
    {"client", "CustomizeMenu", "Отображать только иконку", "Отображать только иконку"},
    {"client", "CustomizeMenu", "Отображать только текст", "Отображать только текст"},
    {"client", "CustomizeMenu", "Отображать текст справа от иконки", "Отображать текст справа от иконки"},
    {"client", "CustomizeMenu", "Отображать текст под иконкой", "Отображать текст под иконкой"},
    {"client", "CustomizeMenu", "Настройка панели инструментов", "Настройка панели инструментов"},
    {"client", "CustomizeMenu", "Доступные действия", "Доступные действия"},
    {"client", "CustomizeMenu", "Текущие действия", "Текущие действия"},
    {"client", "CustomizeMenu", "Стиль отображения панели инструментов",
     "Стиль отображения панели инструментов"},
    {"client", "ImportWizard", "Импорт настроек", "Импорт настроек"},
    {"client", "ImportWizard", "Выберите архив с конфигурацией приложения",
     "Выберите архив с конфигурацией приложения"},
    {"client", "ImportWizard", "Имя файла", "Имя файла"},
    {"client", "ImportWizard", "Завершение", "Завершение"},
    {"client", "ImportWizard", "Отчёт мастера импорта настроек приложения.",
     "Отчёт мастера импорта настроек приложения."},
    {"client", "ImportSettingsDialog",
     "Настройки приложения успешно восстановлены. Перезапустите клиент что бы изменения вступили в силу.",
     "Настройки приложения успешно восстановлены. Перезапустите клиент что бы изменения вступили в силу."},
    {"client", "ImportSettingsDialog", "Не удалось восстановить настройки приложения.",
     "Не удалось восстановить настройки приложения."},
    {"client", "ConnectManager",
     "<span style=\"white-space: nowrap;\"><b>Информация об авариях отсутствует.</b><br>Нет подключения к "
     "устройству или аварийные параметры отсутствуют.</span>",
     "<span style=\"white-space: nowrap;\"><b>Информация об авариях отсутствует.</b><br>Нет подключения к "
     "устройству или аварийные параметры отсутствуют.</span>"},
    {"client", "ConnectManager", "<span style=\"white-space: nowrap;\"><b>Список аварий пуст.</b></span>",
     "<span style=\"white-space: nowrap;\"><b>Список аварий пуст.</b></span>"},
    {"client", "ConnectManager",
     "<span style=\"white-space: nowrap;\"><b>Список текущих аварий:</b><br></span>",
     "<span style=\"white-space: nowrap;\"><b>Список текущих аварий:</b><br></span>"},
    {"client", "AbstractLog", "No ping answer from %1 (icmp)", "Нет ответа на пинг %1 (icmp)"},
    {"client", "ConnectManager", "Port", "Порт"},
    {"client", "NodeDialog", "Port", "Порт"},
    {"client", "ConnectManager", "Type", "Тип"},
    {"client", "NodeDialog", "Type", "Тип"},
    {"client", "Passport", "Type", "Тип"},
    {"client", "TemplateManager", "Type", "Тип"},
    {"client", "PresentationConditionDelegat", "Не задан. Определится на этапе применения шаблона",
     "Не задан. Определится на этапе применения шаблона"},
    {"client", "ConnectManager", "Name", "Имя"},
    {"client", "ConnectManager", "Url", "URL"},
    {"client", "ConnectManager", "Save conf", "Сохранить конфигурацию в шаблон"},
    {"client", "ConnectManager", "Add Folder", "Добавить \"папку\""},
    {"client", "ConnectManager", "add folder", "Добавить \"папку\""},
    {"client", "ConnectManager", "AddDeviceBox", "Добавить \"Шкаф\""},
    {"client", "ConnectManager", "add device box", "Добавить \"Шкаф\""},
    {"client", "ConnectManager", "New Node", "Новая точка доступа"},
    {"client", "ConnectManager", "edit node or folder", "Редактировать точку подключения или \"папку\""},
    {"client", "ConnectManager", "delite node or folder", "Удалить точку подключения или \"папку\""},
    {"client", "ConnectManager", "add node or folder", "Добавить точку подключения или \"папку\""},
    {"client", "QObject", "Engineer", "Инженер"},
    {"client", "QObject", "Service engineer", "Инженер по эксплуатации"},
    {"client", "ExportSettingsDialog", "Zip (*.zip)", "Zip (*.zip)"},
    {"client", "PresentationConditionDelegat", "Утройства с тагами  [%1]/[%2]",
     "Утройства с тагами  [%1]/[%2]"},
    {"client", "PresentationConditionDelegat", "Утройства с параметров [%1] равным [%2]",
     "Утройства с параметров [%1] равным [%2]"},
    {"client", "ImportWizard",
     "<html><head/><body><p><span style=\" font-weight:600;\">Подсказка</span>. Что бы настройки были "
     "корректно применены, необходимо перезапустить клиетн и не предпринимая предварительно никаких "
     "действий, произвести импорт настроек.</p></body></html>",
     "<html><head/><body><p><span style=\" font-weight:600;\">Подсказка</span>. Что бы настройки были "
     "корректно применены, необходимо перезапустить клиетн и не предпринимая предварительно никаких "
     "действий, произвести импорт настроек.</p></body></html>"},
    // vexo_kernel_ru
    {"kernel", "UserCapabilities", "Administrator", "Администратор"},
    {"kernel", "UserCapabilities", "--Undefined--", "-- Не определён --"},
    {"kernel", "AlarmLevels", "UNKNOWN", "НЕИЗВЕСТНО"},
    // vexo_net_plugin_ru
    {"net_plugin", "net::NetPlugin", "UNDEF", "НЕОПРЕДЕЛЁН"},
    {"net_plugin", "QObject", "UNDEF", "НЕОПРЕДЕЛЁН"},
    {"net_plugin", "NetForm", "ipv4address", "IP адреса"},
    {"net_plugin", "net::NetPlugin", "IP address", "IP адрес"},
    {"net_plugin", "NetForm", "ipv4route", "маршрутизация"},
    {"net_plugin", "NetForm", "bootproto", "способ настройки"},
    {"net_plugin", "NetForm", "requires", "требуются"},
    {"plugin_kit", "kit::ComboBoxDelegate", "disabled", "не используется"},
    {"net_plugin", "NetForm", "disabled", "не используется"},
    {"net_plugin", "NetForm", "mac address", "MAC адрес"},
    {"net_plugin", "NetForm", "host", "основной интерфейс"},
    {"net_plugin", "NetForm", "bridge forward delay", "задержка форвардинга"},
    {"net_plugin", "NetForm", "type", "тип"},
    {"net_plugin", "net::NetPlugin", "yes", "отключен"},
    {"net_plugin", "QObject", "yes", "отключен"},
    {"net_plugin", "net::NetPlugin", "no", "включен"},
    {"net_plugin", "QObject", "no", "включен"},
    {"net_plugin", "NetForm", "Form", "Настройка сети"},
    {"net_plugin", "NetForm", "NETWORK", "Типы интерфейсов"},
    {"net_plugin", "NetForm", "Interfaces", "Интерфейсы"},
    {"net_plugin", "NetForm", "New connection", "Создать интерфейс"},
    {"net_plugin", "NetForm", "Write", "Сохранить конфигурацию"},
    {"net_plugin", "NetForm", "Apply", "Применить конфигурацию"},
    {"net_plugin", "NetForm", "Delete connection", "Удалить интерфейс"},
    {"net_plugin", "NetForm", "Restore", "Воcстановить"},
    {"net_plugin", "net::NetPlugin", "Create new iface", "Создать новый интерфейс"},
    {"net_plugin", "net::NetPlugin", "name", "Имя интерфейса"},
    {"net_plugin", "NetForm", "Bridge", "Мосты"},
    {"net_plugin", "net::NetPlugin", "Bridge", "Мосты"},
    {"net_plugin", "NetForm", "Other", "Другие"},
    {"net_plugin", "net::NetPlugin", "Other", "Другие"},
    {"net_plugin", "net::NetPlugin", "Протокол конфигурации IP адресов", "Протокол конфигурации IP адресов"},
    {"net_plugin", "net::NetPlugin", "Тип мосты \\ vlanы \\ и.т.д.", "Тип мосты \\ vlanы \\ и.т.д."},
    {"net_plugin", "net::NetPlugin", "Отключение интерфейса", "Отключение интерфейса"},
    {"net_plugin", "net::NetPlugin", "MAC адрес", "MAC адрес"},
    {"net_plugin", "net::NetPlugin", "Максимальный размер блока", "Максимальный размер блока"},
    {"net_plugin", "net::NetPlugin", "Параметр STP для мостов", "Параметр STP для мостов"},
    {"net_plugin", "net::NetPlugin", "Параметр SETFD для мостов", "Параметр SETFD для мостов"},
    {"net_plugin", "net::NetPlugin", "Индентификатор vlan", "Индентификатор vlan"},
    {"net_plugin", "NetForm", "Ethernet", "Ethernet"},
    {"net_plugin", "net::NetPlugin", "Ethernet", "Ethernet"},
    {"net_plugin", "NetForm", "Vlan", "VLAN"},
    {"net_plugin", "net::NetPlugin", "Vlan", "VLAN"},
    {"net_plugin", "net::NetPlugin", "Таблица маршрутизации", "Таблица маршрутизации"},
    // vexo_board_plugin_ru
    {"board_plugin", "board::BoardPlugin", "%1 d. %2 h. %3 min.", "%1 дн. %2 ч. %3 мин."},
    {"board_plugin", "board::BoardPlugin", "Are You sure want to load firmware with other type?",
     "Вы уверены, что хотите загрузить прошивку другого типа?"},
    {"board_plugin", "board::BoardPlugin", "Are You sure want to load firmware with other version?",
     "Вы уверены, что хотите загрузить прошивку другой версии?"},
    {"board_plugin", "board::BoardPlugin", "Are You sure want to reboot board?",
     "Вы уверены что хотите перезагрузить плату?"},
    {"board_plugin", "board::BoardPlugin",
     "Are You sure want to reset config?\nConfig will be reset to default value (including "
     "IP-address).\nBoard will be reboot",
     "Вы уверены, что хотите сбросить настройки?\nНастройки будут сброшены в значение по умолчанию (включая "
     "IP-адреса).\nПлата будет перезагружена"},
    {"board_plugin", "board::BoardPlugin", "Change", "Изменить"},
    {"board_plugin", "board::BoardPlugin", "Date & Time", "Дата и время"},
    {"board_plugin", "board::BoardPlugin", "Date/Time", "Дата/время"},
    {"board_plugin", "board::BoardPlugin", "Entered passwords do not match!",
     "Введенные пароли не совпадают!"},
    {"board_plugin", "board::BoardPlugin", "Error", "Ошибка"},
    {"board_plugin", "board::BoardPlugin", "File does not exist", "Файл не существует"},
    {"board_plugin", "board::BoardPlugin", "Firmware Information", "Информация о прошивке"},
    {"board_plugin", "board::BoardPlugin", "Firmware Type", "Тип"},
    {"board_plugin", "board::BoardPlugin", "Firmware Version", "Версия"},
    {"board_plugin", "board::BoardPlugin", "Firmware file (*.dat);;Other (*.*)",
     "Файл прошивки (*.dat);;Другое (*.*)"},
    {"board_plugin", "board::BoardPlugin", "Irkutsk Time UTC+8 (MSK+5)", "Иркутское время GMT+8 (МСК+5)"},
    {"board_plugin", "board::BoardPlugin", "Kaliningrad Time UTC+2 (MSK-1)",
     "Калининградское Время GMT+2 (МСК-1)"},
    {"board_plugin", "board::BoardPlugin", "Krasnoyarsk Time UTC+7 (MSK+4)",
     "Красноярское Время GMT+7 (МСК+4)"},
    {"board_plugin", "board::BoardPlugin", "Load Firmware", "Обновление прошивки"},
    {"board_plugin", "board::BoardPlugin", "Mac-address", "MAC-адрес"},
    {"board_plugin", "board::BoardPlugin", "Magadan Time UTC+11 (MSK+8)", "Магаданское Время GMT+11 (МСК+8)"},
    {"board_plugin", "board::BoardPlugin", "Mismatch firmware type", "Несоответствующие типы прошивок"},
    {"board_plugin", "board::BoardPlugin", "Mismatch firmware version", "Несоответствующие версии прошивок"},
    {"board_plugin", "board::BoardPlugin", "Moscow Time UTC+3", "Московское Время GMT+3"},
    {"board_plugin", "board::BoardPlugin", "New password", "Новый пароль"},
    {"board_plugin", "board::BoardPlugin", "New password (repeat)", "Новый пароль (повтор)"},
    {"board_plugin", "board::BoardPlugin", "Ntp Server", "NTP-сервер"},
    {"board_plugin", "board::BoardPlugin", "Omsk (Novosibirsk) Time UTC+6 (MSK+3)",
     "Омское (Новосибирское) Время GMT+6 (МСК+3)"},
    {"board_plugin", "board::BoardPlugin", "Password changed successfully.", "Пароль успешно изменен."},
    {"board_plugin", "board::BoardPlugin", "Path To Firmware", "Путь к прошивке"},
    {"board_plugin", "board::BoardPlugin", "Please, be careful!", "Пожалуйста, будьте внимательны!"},
    {"board_plugin", "board::BoardPlugin", "Please, try again.", "Пожалуйста, попробуйте еще."},
    {"board_plugin", "board::BoardPlugin", "Reboot Board", "Перезагрузка платы"},
    {"board_plugin", "board::BoardPlugin", "Release Date", "Дата сборки"},
    {"board_plugin", "board::BoardPlugin", "Request for reboot", "Запрос на перезагрузку"},
    {"board_plugin", "board::BoardPlugin", "Request for reset config", "Запрос на сброс настроек"},
    {"board_plugin", "board::BoardPlugin", "Reset configuration", "Сброс настроек"},
    {"board_plugin", "board::BoardPlugin", "Set", "Установить"},
    {"board_plugin", "board::BoardPlugin", "Snmp Trap Servers", "SNMP-inform сервера"},
    {"board_plugin", "board::BoardPlugin", "Specadmin password setup", "Смена пароля пользователя specadmin"},
    {"board_plugin", "board::BoardPlugin", "Sync with the system time", "Синх. с сист. временем"},
    {"board_plugin", "board::BoardPlugin", "System", "Система"},
    {"board_plugin", "board::BoardPlugin", "This type of firmware is wrong\nOr selected file is not firmware",
     "Неверный тип прошивки\nИли выбранный файл не является прошивкой"},
    {"board_plugin", "board::BoardPlugin", "Time Zone", "Часовой пояс"},
    {"board_plugin", "board::BoardPlugin", "UNDEFINED", "НЕ ОПРЕДЕЛЕНО"},
    {"board_plugin", "board::BoardPlugin", "UNSUPPORTED FIRMWARE VERSION", "НЕПОДДЕРЖИВАЕМАЯ ВЕРСИЯ"},
    {"board_plugin", "board::BoardPlugin", "Unable to read file", "Невозможно прочитать файл"},
    {"board_plugin", "board::BoardPlugin", "Update", "Обновить"},
    {"board_plugin", "board::BoardPlugin", "Uptime", "Время работы"},
    {"board_plugin", "board::BoardPlugin", "Vladivostok Time UTC+10 (MSK+7)",
     "Владивостокское Время GMT+10 (МСК+7)"},
    {"board_plugin", "board::BoardPlugin", "WRONG FIRMWARE", "НЕВЕРНАЯ ПРОШИВКА"},
    {"board_plugin", "board::BoardPlugin", "Waiting while updating firmware",
     "Подождите, идет перепрошивка платы"},
    {"board_plugin", "board::BoardPlugin", "Waiting, loading firmware to the board in process",
     "Подождите, идет процесс загрузки прошивки на плату"},
    {"board_plugin", "board::BoardPlugin", "Yakutsk Time UTC+9 (MSK+6)", "Якутское Время GMT+9 (МСК+6)"},
    {"board_plugin", "board::BoardPlugin", "Yekaterinburg Time UTC+5 (MSK+2)",
     "Екатеринбургское Время GMT+5 (МСК+2)"},
    {"board_plugin", "board::BoardPlugin", "file not found", "Файл не найден"},
    {"board_plugin", "board::BoardPlugin", "log view", "Журнал сообщений с сервера"},
    {"board_plugin", "board::BoardPlugin", "parameters", "Параметры"},
    {"board_plugin", "board::BoardPlugin", "patching bootloader", "замена загрузчика"},
    {"board_plugin", "board::BoardPlugin", "updating base file system", "Обновление файловой системы"},
    {"board_plugin", "board::BoardPlugin", "updating etc partition", "обновление остальных разделов"},
    {"board_plugin", "board::BoardPlugin", "updating kernel", "обновление ядра"},
    {"board_plugin", "board::BoardPlugin", "updating log partition", "обновление раздела журналирования"},
    {"board_plugin", "board::BoardPlugin", "wrong file", "Неверный файл"},
    {"board_plugin", "board::BoardPlugin", "Система", "Система"},
    {"board_plugin", "board::LogPropertyDelegate", "Дате и времени", "Дате и времени"},
    {"board_plugin", "board::LogPropertyDelegate", "Источнику сообщений", "Источнику сообщений"},
    {"board_plugin", "board::LogPropertyDelegate", "Не сортировать", "Не сортировать"},
    {"board_plugin", "board::LogPropertyDelegate", "Все", "Все"},
    {"board_plugin", "board::LogPropertyDelegate", "Сервера", "Сервера"},
    {"board_plugin", "board::LogPropertyDelegate", "Ядра", "Ядра"},
    {"board_plugin", "board::LogPropertyDelegate", "Линии", "Линии"},
    {"board_plugin", "board::LogPropertyDelegate", "Остальные", "Остальные"},
    // vexo_zorau_plugin_ru
    {"zorau_plugin", "zorau::ZorAuPlugin", "num", "Номер абонетского уплотнителя"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "eth", "сетевой интерфейс"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "ak", "телефонный комплект"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "#au", "Абонентский уплотнитель"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "On/Off DP", "Включить/выключить ДП"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "On/off DP. Indicator DP.",
     "Включить/выключить ДП. Индикатор ДП."},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Reset config", "Сброс настроек"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Pork AK State And Measurements",
     "Параметры телефонных комплектов"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Ethernet Links And Firmware Information",
     "Сетевые интерфейсы и информация о прошивке"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Firmware Information", "Информация"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Firmware Version", "Версия"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Release Date", "Дата сборки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Uptime", "Время работы"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "%1 d. %2 h. %3 min.", "%1 дн. %2 ч. %3 мин."},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Reboot Board", "Перезагрузка платы"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Ethernet Link State", "Статус сетевого интерфейса"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Port %1:", "Порт %1:"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Disable/Enable", "Выключить/включить"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Link is up", "Линк поднят"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Link is down", "Линк опущен"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Enabled", "Включен"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Disabled", "Выключен"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "UNDEF", "НЕОПРЕДЕЛЁН"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Read logs", "Загрузка журнала сообщений"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Read", "Загрузить"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Load Firmware", "Обновить прошивку"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Flash all", "Обновить все"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Firmware Type", "Тип прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Update", "Обновить"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Port %1 AK State:", "Состояние тел. комплекта на порту %1 : "},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Loading ...", "Проведение измерений..."},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Measure", "Запустить измерение"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Direct voltage measurement",
     "Превышение над номинальными напряжениями, В"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Insulation resistance measurement",
     "Значения сопротивлений изоляции, Ом"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Pick up the phone defining", "Телефонные параметры, Ом"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/GND AC voltage", "AC м/у А и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "B/GND AC voltage", "AC м/у B и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/B AC voltage", "AC м/у А и B"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/GND DC voltage", "DC м/у А и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "B/GND DC voltage", "DC м/у B и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/B DC voltage", "DC м/у А и B"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/GND RFT", "R м/у А и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "B/GND RFT", "R м/у B и GND"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/B RFT", "R м/у А и B"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/B resistance, Low voltage",
     "R м/у A и B при низком напряжении"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "A/B resistance, High voltage",
     "R м/у A и B при высоком напряжении"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "TONE_NO_PLAYED", "Трубка поднята"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "TONE_PLAYED", "Трубка поднята"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "TONE_SILENCE", "Трубка поднята"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "HOOK_ON_STATE", "Трубка опущена"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "PHONE_NOT_FOUND", "Тел. комплект не обнаружен"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Measuring when hook is off", "Измерение при поднятой трубке!"},
    {"zorau_plugin", "zorau::ZorAuPlugin",
     "Hook-off Detected!\n\nWhen hook is off, measurement could couse errorneus state of SLIC!\n\nIf you are "
     "shure, that hook should not been off, check that resistance between TIP and RING is more than 1.5 "
     "kOhm.",
     "Определено поднятие трубки!\n\nПри поднятой трубки измерения могут привести к ошибочным результатам и "
     "сбоям в работе абонентского комплекта!\n\nЕсли вы уверены, что трубка не должна быть поднята, "
     "проверьте, что сопротивление линии от устройства до абонента более 1.5 кОм."},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Path To Firmware", "Путь до файла прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Firmware file (*.dat);;Other (*.*)",
     "Файл прошивки (*.dat);;Другие (*.*)"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "WRONG FIRMWARE", "Неверный файл прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "UNSUPPORTED FIRMWARE VERSION",
     "Неподдерживаемая версия файла прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "file not found", "Файл не найден"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "File does not exist", "Файл не найден"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "wrong file", "Ошибочный файл"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Unable to read file", "Невозможно прочитать файл"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Error", "Ошибка"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "This type of firmware is wrong\nOr selected file is not firmware",
     "Этот тип прошивки ошибочен или выбран файл не содержащий прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Mismatch firmware version", "Не совпадает версия прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Are You sure want to load firmware with other version?",
     "Вы действительно хотите загрузить прошивку другой версии ?"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Mismatch firmware type", "Не совпадает тип прошивки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Are You sure want to load firmware with other type?",
     "Вы уверены, что хотите перепрошить устройство несоответствующим файлом прошивки?"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Waiting, loading firmware to main server in process",
     "Подождите, идет отправка прошивки на основной сервер"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Waiting, loading firmware to the ZOR-AU board #%1 in process",
     "Подождите, идет отправка прошивки на ЗОР-АУ №%1"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Loading firmware to main server finished, update process started",
     "Отправка прошивки на основной сервер закончена, запущен процесс обновления ЗОР-АУ"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Save File", "Сохранить файл"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Log file (*.gz);;All files (*)",
     "Файл логов (*.gz);;Все файлы (*)"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Request for reboot", "Запрос перезагрузки"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Are You sure want to reboot board?",
     "Вы уверены, что хотите перезагрузить плату?"},
    {"zorau_plugin", "zorau::ZorAuPlugin", "Request for reset config", "Запрос на сброс настроек"},
    {"zorau_plugin", "zorau::ZorAuPlugin",
     "Are You sure want to reset config?\nConfig will be reset to default value (including "
     "IP-address).\nBoard will be reboot",
     "Вы уверены, что хотите сбросить настройки?\nНастройки будут сброшены в значение по умолчанию (включая "
     "IP-адреса).\nПлата будет перезагружена"},
    // vexo_vmt_plugin_ru
    {"vmt_plugin", "QObject", "UNDEF", "НЕОПРЕДЕЛЁН"},
    {"plugin_kit", "kit::ComboBoxDelegate", "disabled", "не используется"},
    {"vmt_plugin", "vmt::VmtParamTab", "disabled", "не используется"},
    {"plugin_kit", "kit::ComboBoxDelegate", "enabled", "используется"},
    {"vmt_plugin", "vmt::VmtParamTab", "enabled", "используется"},
    {"vmt_plugin", "vmt::VmtParamTab", "no shutdown", "поднят"},
    {"vmt_plugin", "vmt::VmtParamTab", "shutdown", "опущен"},
    {"vmt_plugin", "vmt::VmtParamTab", "no listen", "не слушать"},
    {"vmt_plugin", "vmt::VmtParamTab", "listen", "слушать мост"},
    {"vmt_plugin", "vmt::VmtParamTab", "immediate", "немедленно"},
    {"vmt_plugin", "vmt::VmtParamTab", "20 sec", "20 секунд"},
    {"vmt_plugin", "vmt::VmtParamTab", "5 min", "5 минут"},
    {"vmt_plugin", "vmt::VmtParamTab", "15 min", "15 минут"},
    {"vmt_plugin", "vmt::VmtParamTab", "1 hour", "1 час"},
    {"vmt_plugin", "vmt::VmtParamTab", "4 hour", "4 часа"},
    {"vmt_plugin", "vmt::VmtParamTab", "1 day", "1 день"},
    {"vmt_plugin", "vmt::VmtParamTab", "never", "никогда"},
    {"vmt_plugin", "vmt::VmtParamTab", "ingress", "вход"},
    {"vmt_plugin", "vmt::VmtParamTab", "egress", "выход"},
    {"vmt_plugin", "vmt::VmtParamTab", "transparent", "прозрачный"},
    {"vmt_plugin", "vmt::VmtParamTab", "10 mbs", "10 Мб/с"},
    {"vmt_plugin", "vmt::VmtParamTab", "100 mbs", "100 Мб/с"},
    {"vmt_plugin", "vmt::VmtParamTab", "full", "дуплекс"},
    {"vmt_plugin", "vmt::VmtParamTab", "half", "полудуплекс"},
    {"vmt_plugin", "vmt::VmtParamTab", "untrusted", "недоверенный"},
    {"vmt_plugin", "vmt::VmtParamTab", "trusted", "доверенный"},
    {"vmt_plugin", "vmt::VmtParamTab", "no bind", "не присоединён"},
    {"vmt_plugin", "vmt::VmtParamTab", "go to aal5 interface", "перейти к интерфейсу aal5"},
    {"vmt_plugin", "vmt::VmtParamTab", "delete aal5 interfase", "удалить интерфейс aal5"},
    {"vmt_plugin", "vmt::Aal5Dialog", "Profile PVC", "Профили PVC"},
    {"vmt_plugin", "VmtForm", "Profile PVC", "Профили PVC"},
    {"vmt_plugin", "vmt::VmtParamTab", "Profile PVC", "Профили PVC"},
    {"vmt_plugin", "VmtForm", "Profile MAC", "Профили MAC"},
    {"vmt_plugin", "vmt::VmtParamTab", "Profile MAC", "Профили MAC"},
    {"vmt_plugin", "VmtForm", "Profile Port QoS", "Профили Port QoS"},
    {"vmt_plugin", "vmt::VmtParamTab", "Profile Port QoS", "Профили Port QoS"},
    {"vmt_plugin", "VmtForm", "Profile VLAN", "Профили VLAN"},
    {"vmt_plugin", "vmt::VmtParamTab", "Profile VLAN", "Профили VLAN"},
    {"vmt_plugin", "VmtForm", "Profile Multicast", "Профили Multicast"},
    {"vmt_plugin", "vmt::VmtParamTab", "Profile Multicast", "Профили Multicast"},
    {"vmt_plugin", "vmt::VmtParamTab", "Create", "Создать"},
    {"vmt_plugin", "vmt::VmtParamTab", "create aal5 interface", "создать интерфейс aal5"},
    {"vmt_plugin", "vmt::Aal5Dialog", "Name", "Имя"},
    {"vmt_plugin", "vmt::MacDialog", "Name", "Имя"},
    {"vmt_plugin", "vmt::MulticastDialog", "Name", "Имя"},
    {"vmt_plugin", "vmt::PortQosDialog", "Name", "Имя"},
    {"vmt_plugin", "vmt::PvcDialog", "Name", "Имя"},
    {"vmt_plugin", "vmt::VlanDialog", "Name", "Имя"},
    {"vmt_plugin", "VmtForm", "Name", "Имя"},
    {"vmt_plugin", "vmt::Aal5Dialog", "Ok", "Применить"},
    {"vmt_plugin", "vmt::Aal5Dialog", "Cancel", "Отмена"},
    {"vmt_plugin", "vmt::MacDialog", "Cancel", "Отмена"},
    {"vmt_plugin", "vmt::PortQosDialog", "Cancel", "Отмена"},
    {"vmt_plugin", "vmt::PvcDialog", "Cancel", "Отмена"},
    {"vmt_plugin", "vmt::VlanDialog", "Cancel", "Отмена"},
    {"vmt_plugin", "vmt::VmtParamTab", "create pvc profile", "создать профиль pvc"},
    {"vmt_plugin", "vmt::VmtParamTab", "create port qos profile", "создать профиль port qos"},
    {"vmt_plugin", "vmt::VmtParamTab", "create vlan profile", "создать профиль vlan"},
    {"vmt_plugin", "vmt::VmtParamTab", "create mac profile", "создать профиль mac"},
    {"vmt_plugin", "vmt::VmtParamTab", "create multicast profile", "создать профиль multicast"},
    {"vmt_plugin", "vmt::VmtParamTab", "go to atm interface", "перейти к интерфейсу atm"},
    // vexo_bcm56x_plugin_ru
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Undef", "Неопр"},
    {"bcm56x_plugin", "Bcm56xForm", "Include", "Включен"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Include", "Включен"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Exclude", "Исключен"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Tagged", "Тэгированный"},
    {"bcm56x_plugin", "Bcm56xForm", "Untagged", "Нетэгированный"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Untagged", "Нетэгированный"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Admit All", "Пропускать все"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Admit Untagged", "Пропускать нетэгированные"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Admit Vlan Only", "Пропускать только VLAN"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Enable", "Включен"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Disable", "Выключен"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Create", "Создать"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Delete", "Удалить"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Submit", "Записать"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Reset", "Сбросить"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Creating VLAN", "Создание VLAN'а"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Incorrect VLAN ID", "Неверный VLAN ID"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "VLAN ID must be between 2 and %1",
     "номер VLAN'а должен находиться между 2 и %1"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "This VLAN already exist", "Такой VLAN уже существует"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Wrong name", "Неверное имя"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "You can't change name of the 1 vlan",
     "Вы не можете менять имя 1-го VLAN'а"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Reset VLAN Configuration", "Сброс настроек VLAN'а"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Are You sure want to reset VLAN configuration?",
     "Вы уверены, что хотите сросить все настройки VLAN'ов в состояние по умолчанию?"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab", "Save configuration", "Сохранение настроек"},
    {"bcm56x_plugin", "bcm56x::Bcm56xParamTab",
     "Startup configuration will be overwritten by current configuration?",
     "Страртовая конфигурация будет перезаписана текущей. Продолжить?"},
    {"bcm56x_plugin", "Bcm56xForm", "Features", "Возможности"},
    {"bcm56x_plugin", "Bcm56xForm", "Creating/Deleting", "Создание/Удаление"},
    {"bcm56x_plugin", "Bcm56xForm", "Configuration", "Конфигурация"},
    {"bcm56x_plugin", "Bcm56xForm", "Status", "Состояние"},
    {"bcm56x_plugin", "Bcm56xForm", "Port Configuration", "Настройки портов"},
    {"bcm56x_plugin", "Bcm56xForm", "Reset Configuration", "Сброс настроек"},
    {"bcm56x_plugin", "Bcm56xForm", "Interfaces", "Интерфейсы"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN Status:", "Состояние VLAN'ов:"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN Status", "Состояние VLAN'ов"},
    {"bcm56x_plugin", "Bcm56xForm", "Ingress Filtering:", "Входная фильтрация:"},
    {"bcm56x_plugin", "Bcm56xForm", "Ingress Filtering", "Входная фильтрация"},
    {"bcm56x_plugin", "Bcm56xForm", "Acceptable Frame Types:", "Допустимые типы пакетов:"},
    {"bcm56x_plugin", "Bcm56xForm", "Acceptable Frame Types", "Допустимые типы пакетов"},
    {"bcm56x_plugin", "Bcm56xForm", "Ingress Rule (PVID):", "Правило входа (PVID):"},
    {"bcm56x_plugin", "Bcm56xForm", "Ingress Rule (PVID)", "Правило входа (PVID)"},
    {"bcm56x_plugin", "Bcm56xForm", "Participation", "Участие"},
    {"bcm56x_plugin", "Bcm56xForm", "Egress rule", "Правило выхода"},
    {"bcm56x_plugin", "Bcm56xForm", "Egress Rule", "Правило выхода"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN Name", "Имя VLAN'а"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN Creation/Deletion", "Создание/удаление VLAN'ов"},
    {"bcm56x_plugin", "Bcm56xForm", "Creation", "Создание"},
    {"bcm56x_plugin", "Bcm56xForm", "Deletion", "Удаление"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN Configuration", "Конфигурация VLAN'ов"},
    {"bcm56x_plugin", "Bcm56xForm", "VLAN ID List", "Список VLAN'ов"},
    {"bcm56x_plugin", "Bcm56xForm", "(0-32 characters)", "(0-32 симолов)"},
    {"bcm56x_plugin", "Bcm56xForm", "Participation all", "Участие всех"},
    {"bcm56x_plugin", "Bcm56xForm", "Tagging all", "Тэгирование всех"},
    {"bcm56x_plugin", "Bcm56xForm", "Port", "Порт"},
    {"bcm56x_plugin", "Bcm56xForm", "Reset VLAN Configuration", "Сброс настроек VLAN'ов"},
    {"bcm56x_plugin", "Bcm56xForm",
     "Exercising this function will cause all VLAN configuration\n parameters to be reset to their default "
     "values",
     "Использование этой функции приведет к сбросу всех\nVLAN-параметров в их значения по умолчанию"},
    {"bcm56x_plugin", "Bcm56xForm", "Save Config", "Сохранить настройки"},
    {"bcm56x_plugin", "Bcm56xForm", "Новый столбец", "Новый столбец"},
    {"bcm56x_plugin", "Bcm56xForm", "Новая строка", "Новая строка"},
    // vexo_bcm56x_ifaces_plugin_ru
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "#Iface", "№ интерфейса"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "%1 interface", "%1 интерфейс"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Admin status", "Состояние (запись)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Alias:", "Псевдоним:"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Auto read", "Периодическое чтение"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Change alias", "Изменить псевдоним"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Clear", "Очистить"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "High speed", "Макс. скорость"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In broadcasat packets",
     "Широковещательные пакеты (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In discards", "Отброшенные (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In errors", "Ошибки (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In multicasat packets",
     "Многоадресные пакеты (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In octets", "Байты (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "In unicast packets",
     "Одноадресные пакеты (вх.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Name", "Имя"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Oper status", "Состояние (чтение)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out broadcast packets",
     "Широковещательные пакеты (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out discards", "Отброшенные (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out errors", "Ошибки (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out multicast packets",
     "Многоадресные пакеты (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out octets", "Байты (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Out unicast packets",
     "Одноадресные пакеты (вых.)"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Reason: no connection with the host",
     "Причина: отсутствует соединение с хостом"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Status trap", "Генерация трапов"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin",
     "Unable to write param by the next interfaces:",
     "Невозможно произвести запись по следующим интерфейсам:"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Update", "Перечитать"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "Writing error", "Ошибка записи"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "disabled", "Выкл."},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "down", "Опущен"},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "enabled", "Вкл."},
    {"bcm56x_ifaces_plugin", "bcm56x_ifaces::Bcm56xIfacesPlugin", "up", "Поднят"},
    // vexo_tdmip_plugin_ru
    {"tdmip_plugin", "tdmip::TdmIpPlugin",
     "The address entered as a destination address is the device address itself. Possible incorrect work.",
     "Введенный адрес назначения совпадает с адресом самого устройства. Возможна некорректная работа."},
    {"tdmip_plugin", "TdmIpForm", "PLL", "Источник ФАПЧ"},
    {"tdmip_plugin", "TdmIpForm", "PCM30", "ИКМ30"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "PCM30", "ИКМ30"},
    {"tdmip_plugin", "TdmIpForm", "Loop", "Заворот"},
    {"tdmip_plugin", "TdmIpForm", "Status", "Статус"},
    {"tdmip_plugin", "TdmIpForm", "Pll source 1", "Источник"},
    {"tdmip_plugin", "TdmIpForm", "Pll source 2", "Источник 2"},
    {"tdmip_plugin", "TdmIpForm", "Pll source 3", "Источник 3"},
    {"tdmip_plugin", "TdmIpForm", "Pll source 4", "Источник 4"},
    {"tdmip_plugin", "TdmIpForm", "Pll source count", "Кол-во источников"},
    {"tdmip_plugin", "TdmIpForm", "Cur pll source", "Источник ФАПЧ"},
    {"tdmip_plugin", "TdmIpForm", "Cur phase", "Текущая фаза"},
    {"tdmip_plugin", "TdmIpForm", "Flow phase", "Фаза потока"},
    {"tdmip_plugin", "TdmIpForm", "Dac code", "Код ЦАП"},
    {"tdmip_plugin", "TdmIpForm", "Stage", "Этап"},
    {"tdmip_plugin", "TdmIpForm", "Tx 1588 packets", "Передано пакетов"},
    {"tdmip_plugin", "TdmIpForm", "Rx 1588 packets", "Принято пакетов"},
    {"tdmip_plugin", "TdmIpForm", "Tx timestamp", "Передано меток"},
    {"tdmip_plugin", "TdmIpForm", "Rx timestamp", "Принято меток"},
    {"tdmip_plugin", "TdmIpForm", "Buf size", "Размер буфера"},
    {"tdmip_plugin", "TdmIpForm", "Dst address", "Адрес назначения"},
    {"tdmip_plugin", "TdmIpForm", "Tdmoe_iface", "Опорный интерфейс"},
    {"tdmip_plugin", "TdmIpForm", "Cnt tx frames", "Передано"},
    {"tdmip_plugin", "TdmIpForm", "Cnt rx frames", "Принято"},
    {"tdmip_plugin", "TdmIpForm", "Fullness", "Заполненность"},
    {"tdmip_plugin", "TdmIpForm", "Coding", "Кодировка"},
    {"tdmip_plugin", "TdmIpForm", "Transp", "Прозрачность"},
    {"tdmip_plugin", "TdmIpForm", "Nvp", "НВП"},
    {"tdmip_plugin", "TdmIpForm", "Pcs", "ПЦС"},
    {"tdmip_plugin", "TdmIpForm", "Aus", "АУС"},
    {"tdmip_plugin", "TdmIpForm", "Save config", "Сохранить конфигурацию"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "ENABLE", "включено"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "DISABLE", "выключено"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "OFF", "нет"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "NO_LOOP", "нет"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "NEAR_LOOP", "ближний"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "FAR_LOOP", "дальний"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "GAP_FLOW", "разрыв потока"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "NO_TRANSP", "нет"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "TRANSP", "есть"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "NORMAL", "норма"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "ALARM", "авария"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "CUPRUM", "медь"},
    {"tdmip_plugin", "tdmip::TdmIpParamTab", "OPTIC", "оптика"},
    {"plugin_kit", "kit::ComboBoxDelegate", "disabled", "не используется"},
    {"plugin_kit", "kit::ComboBoxDelegate", "enabled", "используется"},
    // vexo_tdmip_tests_plugin_ru
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsPlugin", "TDMIP Tests", "Тесты TDMIP"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Tests tdmip: group 1", "Тесты TDMIP: группа 1"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Tests tdmip: group 2", "Тесты TDMIP: группа 2"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "1. Test tdm module \n of processor.",
     "1. Проверка TDM модуля \nпроцессора."},
    {"tdmip_tests_plugin", "TdmIpTestsForm",
     "2. Test plint crossing \n and E1. Be shure \n rectifier is inserted  \n in plint.",
     "2. Проверка кроссировки \nплинта и E1 потоков. \nУбедитесь, что воткнуты \nспрямители в плинт."},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "3. Test packing TDM \n to ethernet algorithm.",
     "3. Проверка работы \nалгоритма упаковки \nTDM в Ethernet."},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "4. Test TDM \n to ethernet \n transmission.",
     "4. Проверка передачи \nупакованного TDM \nв Ethernet."},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Test 1", "Тест 1"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Test 2", "Тест 2"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Test 3", "Тест 3"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Start tests", "Старт тестов"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Start tests", "Старт тестов"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Start test", "Старт теста"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Start test", "Старт теста"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Reset", "Сброс"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Ignore errors", "Игнор. ошибок"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Do tests:", "Выполнять тесты:"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "times", "раз"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "endlessly", "бесконечно"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "proc info", "Инфо proc"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Ptp log info", "Инфо IEEE 1588"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Clear", "Очистить"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Start ptp log", "Запись IEEE 1588 лог-файла"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "Save results", "Сохранить результаты"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Pause tests", "Пауза"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Pause test", "Пауза"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Continue tests", "Продолжить"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "FINISHED", "ЗАКОНЧЕНО"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "RESETED", "СБРОС"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "DISABLE", "Выключена"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "ENABLE", "Включена"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Group %1: test %2", "Группа %1: тест %2"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "<b>%1, quantity(%2)</b>",
     "<b>%1, количество(%2)</b>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "<b>%1, quantity(%2)</b><p>",
     "<b>%1, количество(%2)</b><p>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "<font color=darkGreen><b> OK </b></font>",
     "<font color=darkGreen><b> ОК </b></font>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "<font color=darkRed><b> ERROR </b></font>",
     "<font color=darkRed><b> ОШИБКА </b></font>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab", "Save File", "Сохранить файл"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_packets_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>",
     "перемешивание пакетов - <font color=darkGreen> ОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_packets_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>",
     "перемешивание пакетов - <font color=darkRed> ОШИБОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_e1_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>",
     "перемешивание потоков е1 - <font color=darkGreen> ОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_e1_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>",
     "перемешивание потоков е1 - <font color=darkRed> ОШИБОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_frames_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>",
     "перемешивание фреймов - <font color=darkGreen> ОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_frames_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>",
     "перемешивание фреймов - <font color=darkRed> ОШИБОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_bytes_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>",
     "перемешивание байтов - <font color=darkGreen> ОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "tdmiptests::TdmIpTestsParamTab",
     "cur_bytes_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>",
     "перемешивание байтов - <font color=darkRed> ОШИБОК %1 </font> <br>"},
    {"tdmip_tests_plugin", "TdmIpTestsForm", "TDMIP TESTS", "ТЕСТЫ TDMIP"},
    // vexo_dolk_plugin_ru
    {"dolk_plugin", "dolk::DolkPlugin", "Idle", "Холостой ход"},
    {"dolk_plugin", "dolk::DolkPlugin", "Diagnosing", "Диагностика"},
    {"dolk_plugin", "dolk::DolkPlugin", "Line", "Линия"},
    {"dolk_plugin", "dolk::DolkPlugin", "Accident appearence log", "Журнал аварийных сообщений"},
    {"dolk_plugin", "dolk::DolkPlugin", "Filtering by", "Фильтрация по"},
    {"dolk_plugin", "dolk::DolkPlugin", "Channels", "Каналам"},
    {"dolk_plugin", "dolk::DolkPlugin", "Accident types", "Типам аварии"},
    {"dolk_plugin", "dolk::DolkPlugin", "Sorting by", "Сортировать по"},
    {"dolk_plugin", "dolk::DolkPlugin", "Date and time", "Дате и времени"},
    {"dolk_plugin", "dolk::DolkPlugin", "recieve from server ", "принято с сервера"},
    {"dolk_plugin", "dolk::DolkPlugin", "+DP", "+ДП"},
    {"dolk_plugin", "dolk::DolkPlugin", "DP", "ДП"},
    {"dolk_plugin", "dolk::DolkPlugin", "-DP(in)", "ДП(вх)"},
    {"dolk_plugin", "dolk::DolkPlugin", "Alarm on %1 chanel: %2 (%3)", "Авария на %1 кан.: %2 (%3)"},
    {"dolk_plugin", "dolk::DolkPlugin", "Normal on %1 chanel: %2 (%3 - %4)",
     "Норма на %1 кан.: %2 (%3 - %4)"},
    {"dolk_plugin", "dolk::DolkPlugin", "Leakage", "Утечка"},
    {"dolk_plugin", "dolk::DolkPlugin", "Short circuit", "Короткое замыкание"},
    {"dolk_plugin", "dolk::DolkPlugin", "Overheat", "Перегрев"},
    {"dolk_plugin", "dolk::DolkPlugin", "Overcurrent", "Сверхток"},
    {"dolk_plugin", "dolk::ZChart", "легенда", "легенда"},
    {"dolk_plugin", "dolk::ZChart", "автомасштаб", "автомасштаб"},
    {"dolk_plugin", "dolk::ZChart", "Здесь могла быть ваша реклама!", "Здесь могла быть ваша реклама!"},
};

// Terminal catalogues live in their modules; loading a module registers its resources.
const char* const kTerminalModules[] = {
    "vexo_network_plugin", "vexo_board_plugin",  "vexo_zorau_plugin",       "vexo_vmt_plugin",
    "vexo_bcm56x_plugin",  "vexo_bcm56x_ifaces_plugin", "vexo_tdmip_plugin", "vexo_tdmip_tests_plugin",
    "vexo_dolk_plugin"};

QString resourceOf(const QString& catalogue)
{
    return QStringLiteral(":/i18n/translations/vexo_%1_ru").arg(catalogue);
}

QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QStringList wizardTexts(QWizard& wizard)
{
    QStringList texts{wizard.windowTitle()};
    for (int id : wizard.pageIds())
        texts << wizard.page(id)->title() << wizard.page(id)->subTitle();
    for (QLabel* label : wizard.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : wizard.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}
} // namespace

void tst_Translations::initTestCase()
{
    for (const char* name : kTerminalModules) {
        auto module = std::make_unique<QLibrary>(
            QStringLiteral(VEXO_BIN_DIR "/plugins/%1/lib%1").arg(QLatin1String(name)));
        QVERIFY2(module->load(), qPrintable(module->errorString()));
        m_modules.push_back(std::move(module));
    }
    share::pLog = new Log(qApp);
    share::m_sXmlUserListPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_users");
    share::engineBox = new EngineBox(qApp);
    share::xmlHostGraphFile = QStringLiteral("host_graph.xml");
}

QTranslator* tst_Translations::catalogue(const QString& name)
{
    QTranslator*& translator = m_catalogues[name];
    if (!translator) {
        translator = new QTranslator(this);
        if (!translator->load(resourceOf(name)))
            qWarning("no catalogue %s", qPrintable(resourceOf(name)));
    }
    return translator;
}

void tst_Translations::fixedTexts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("russian");
    QSet<QByteArray> tags;
    for (const FixedText& row : kFixedTexts) {
        QByteArray tag = QByteArray(row.catalogue) + ' ' + row.context + ' ' +
                         QByteArray(row.source).left(48).replace('\n', ' ');
        for (int n = 2; tags.contains(tag); ++n)
            tag += ' ' + QByteArray::number(n);
        tags.insert(tag);
        QTest::newRow(tag.constData())
            << QString::fromLatin1(row.catalogue) << QString::fromLatin1(row.context)
            << QString::fromUtf8(row.source) << QString::fromUtf8(row.russian);
    }
}

void tst_Translations::fixedTexts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, russian);
    QTranslator* translator = this->catalogue(catalogue);
    QVERIFY2(!translator->isEmpty(), qPrintable(resourceOf(catalogue) + QStringLiteral(" is not embedded")));
    const QString text = translator->translate(context.toLatin1().constData(), source.toUtf8().constData());
    QVERIFY2(!text.isEmpty(), "the catalogue lacks this text");
    QCOMPARE(text, russian);
}

void tst_Translations::kernelLinesStayAsWritten_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("line");
    QTest::newRow("alarm line") << "EventMonitor"
                                << "[EventMonitor]: Device name: %1, Param name: %2, State: %3, Actions: %4";
    QTest::newRow("engine") << "Engine" << "The connection was refused by the peer (or timed out)";
    QTest::newRow("device database") << "DeviceDb" << "[DeviceDb::createEmptyDevice()] Device class name is empty.";
    QTest::newRow("class database")
        << "ClassDb" << "[ClassDb::loadDir()] Check directory '%1' for the device class database.";
    QTest::newRow("log context") << "AbstractLog" << "File not found: %1";
}

// The kernel's catalogue holds the built-in user names and a few shown words only; its log lines, and the
// client's catalogue, leave the kernel's lines as they are written.
void tst_Translations::kernelLinesStayAsWritten()
{
    QFETCH(QString, context);
    QFETCH(QString, line);
    ClientTranslators translators(qApp);
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), line.toUtf8().constData()), line);
    QCOMPARE(QCoreApplication::translate("UserCapabilities", "Administrator"), QStringLiteral("Администратор"));
    QCOMPARE(QCoreApplication::translate("UserCapabilities", "--Undefined--"), QStringLiteral("-- Не определён --"));
}

void tst_Translations::kernelLogLineThroughItsPath()
{
    ClientTranslators translators(qApp);
    Log log;
    AbstractLog* const shared = share::pLog;
    share::pLog = &log;
    HostGraph graph;
    const bool loaded = graph.loadFromFile(QStringLiteral("no_such_graph.xml"));
    share::pLog = shared;
    QVERIFY(!loaded);
    QVERIFY(!log.bufferedLines().isEmpty());
    QVERIFY2(log.bufferedLines().last().contains(
                 QLatin1String("[HostGraph::loadFromFile()] File not found: no_such_graph.xml")),
             qPrintable(log.bufferedLines().last()));
}

// The XML readers' reasons stand in English lines, with the client's catalogues installed.
void tst_Translations::xmlReasonsStayEnglish_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("line");
    QTest::newRow("action list (stream reader)")
        << "action list" << "Failed to parse file mem: Opening and ending tag mismatch.";
    QTest::newRow("host graph (SAX reader)") << "host graph" << "Error [2, ";
}

void tst_Translations::xmlReasonsStayEnglish()
{
    QFETCH(QString, reader);
    QFETCH(QString, line);
    ClientTranslators translators(qApp);
    Log log;
    AbstractLog* const shared = share::pLog;
    share::pLog = &log;
    QByteArray broken("<actionlist><new></old></actionlist>");
    if (reader == QLatin1String("action list")) {
        QBuffer buffer(&broken);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ActionListParser parser;
        parser.read(&buffer, QStringLiteral("mem"));
    } else {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graph.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<hostgraph =></hostgraph>\n");
        file.close();
        HostGraph graph;
        graph.loadFromFile(path);
    }
    share::pLog = shared;
    const QString all = log.bufferedLines().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(line), qPrintable(all));
    // No Cyrillic letter inside the lines.
    for (const QChar c : all)
        QVERIFY2(c.unicode() < 0x400 || c.unicode() > 0x4FF, qPrintable(all));
}

// Qt's own catalogue travels with the program, its module catalogues beside it.
void tst_Translations::qtCatalogueEmbedded()
{
    ClientTranslators translators(qApp);
    QCOMPARE(ClientTranslators::resourceNames().last(), QStringLiteral(":/i18n/translations/qt_ru"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

void tst_Translations::shellShowsRussian_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("menu bar") << "menu bar"
                              << QStringList{"&Файл", "&Окно", "&Инструменты", "&Вид", "&Безопасность", "&Справка"};
    QTest::newRow("File") << "&Файл" << QStringList{"Импорт настроек", "Экспорт настроек", "В&ыход"};
    QTest::newRow("Window") << "&Окно" << QStringList{"Сеть", "Окно сообщений", "Создание терминалов"};
    QTest::newRow("Tools") << "&Инструменты"
                           << QStringList{"&Таблица параметров", "&Управление шаблонами", "&Создание шаблонов"};
    QTest::newRow("View") << "&Вид"
                          << QStringList{"&Закрыть", "Закрыть &всё", "&Расположить каскадом",
                                         "&Настроить панель инструментов..."};
    QTest::newRow("Security") << "&Безопасность" << QStringList{"Выбор типа пользователя", "Блокировка"};
    QTest::newRow("Help") << "&Справка" << QStringList{"&Руководство пользователя", "О &Qt"};
    QTest::newRow("docks") << "docks" << QStringList{"Сеть", "Окно сообщений", "Создание терминалов"};
    QTest::newRow("tool bar") << "tool bar" << QStringList{"Инструменты"};
    QTest::newRow("export wizard")
        << "export wizard"
        << QStringList{"Экспорт настроек приложения",
                       "Выбор экспортируемых настроек",
                       "Выберите настройки приложения, которые Вы хотите сохранить.",
                       "Настройки приложения (размер и расположение окна)",
                       "Настройки безопасности",
                       "Конфигурация панели инструментов",
                       "Дерево подключений",
                       "Сохранение настроек",
                       "Укажите имя файла, в который будут сохранены настройки, и место его расположения.",
                       "Имя файла",
                       "Завершение",
                       "Отчет мастера сохранения настроек."};
    QTest::newRow("import wizard") << "import wizard"
                                   << QStringList{"Импорт настроек", "Выберите архив с конфигурацией приложения",
                                                  "Имя файла", "Завершение",
                                                  "Отчёт мастера импорта настроек приложения."};
}

// The shell built as main() builds it, with its translators, shows the Russian texts.
void tst_Translations::shellShowsRussian()
{
    QFETCH(QString, where);
    QFETCH(QStringList, texts);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ClientTranslators translators(qApp);
    QStringList shown;
    if (where == QLatin1String("export wizard")) {
        ExportSettingsDialog wizard;
        shown = wizardTexts(wizard);
    } else if (where == QLatin1String("import wizard")) {
        ImportSettingsDialog wizard;
        shown = wizardTexts(wizard);
    } else {
        MainWindow window;
        for (QAction* action : window.menuBar()->actions()) {
            if (where == QLatin1String("menu bar"))
                shown << action->text();
            else if (action->text() == where && action->menu())
                shown = menuTexts(action->menu());
        }
        if (where == QLatin1String("docks")) {
            for (QDockWidget* dock : window.findChildren<QDockWidget*>())
                shown << dock->windowTitle();
        } else if (where == QLatin1String("tool bar")) {
            for (QToolBar* bar : window.findChildren<QToolBar*>())
                shown << bar->windowTitle();
        }
        delete share::hostGraph;
        share::hostGraph = nullptr;
    }
    for (const QString& text : texts)
        QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" not among: ") + shown.join(" | ")));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
