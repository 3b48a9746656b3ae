<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbstractLog</name>
    <message>
        <source>[TerminalBox::createTerminal()] Can&apos;t get terminal &apos;%1&apos;</source>
        <translation>[TerminalBox::createTerminal()] Не удается получить терминал &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[TerminalBox::slotBackMessage()] Invalid terminal index: %1</source>
        <translation>[TerminalBox::slotBackMessage()] Неверный индекс терминала: %1</translation>
    </message>
    <message>
        <source>Can&apos;t find/create console</source>
        <translation>Не могу найти/создать консоль</translation>
    </message>
    <message>
        <source>Can&apos;t find/create console &apos;%1&apos;</source>
        <translation>Не могу найти/создать консоль &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t get terminal &apos;%1&apos; as QWidget</source>
        <translation>Не удается получить терминал &apos;%1&apos; как QWidget</translation>
    </message>
    <message>
        <source>[TerminalManager::slotCreateClicked()] Can&apos;t create console &apos;%1&apos;</source>
        <translation>[ConnectManager::slotCreateClicked()] Невозможно создать консоль &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[TerminalManager::slotCreateClicked()] Can&apos;t find console by name &apos;%1&apos;</source>
        <translation>[TerminalManager::slotCreateClicked()] Не найдена консоль по имени &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[ConnectManager::enginePing()] Address &apos;%1&apos; is not pinged</source>
        <translation>[ConnectManager::enginePing()] Адрес &apos;%1&apos; не опрашивается командой ping</translation>
    </message>
    <message>
        <source>[ConnectManager::enginePing()] The ping of %1 did not end in %2 ms; it is stopped</source>
        <translation>[ConnectManager::enginePing()] Пинг %1 не завершился за %2 мс; он остановлен</translation>
    </message>
    <message>
        <source>No ping answer from %1 (icmp)</source>
        <translation>Нет ответа на пинг %1 (icmp)</translation>
    </message>
    <message>
        <source>[ConnectManager::enginePing()] Can&apos;t start the ping program &apos;%1&apos;: %2</source>
        <translation>[ConnectManager::enginePing()] Не удается запустить программу ping &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>[ConnectManager::autoCreateNode()] Address &apos;%1&apos; is listed again with the host type &apos;%2&apos; in &apos;%3&apos;; no second connection is created</source>
        <translation>[ConnectManager::autoCreateNode()] Адрес &apos;%1&apos; повторно указан с типом узла &apos;%2&apos; в &apos;%3&apos;; второе подключение не создаётся</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; for param &apos;%2&apos; is not unsigned integer value</source>
        <translation>Значение &apos;%1&apos; параметра &apos;%2&apos; не является целым числом без знака</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; for param &apos;%2&apos; is not integer value</source>
        <translation>Значение &apos;%1&apos; параметра &apos;%2&apos; не является целым числом</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; for param &apos;%2&apos; is not float value</source>
        <translation>Значение &apos;%1&apos; параметра &apos;%2&apos; не является числом с плавающей точкой</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; for param &apos;%2&apos; is out of range</source>
        <translation>Значение &apos;%1&apos; параметра &apos;%2&apos; вне допустимого диапазона</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; for param &apos;%2&apos; is empty.</source>
        <translation>Файл &apos;%1&apos; для параметра &apos;%2&apos; пуст.</translation>
    </message>
    <message>
        <source>[ParamTable::slotNotifyFileTransfer()] ExRowData object undefined</source>
        <translation>[ParamTable::slotNotifyFileTransfer()] Объект ExRowData не определён</translation>
    </message>
    <message>
        <source>[ParamAdapter::save...ToSQL()] Can&apos;t open QSQLITE Database &apos;dispatcher_db&apos;: %1</source>
        <translation>[ParamAdapter::save...ToSQL()] Не удается открыть базу данных QSQLITE &apos;dispatcher_db&apos;: %1</translation>
    </message>
    <message>
        <source>[ParamAdapter::...SQL()] Can&apos;t create table %1 in QSQLITE Database &apos;dispatcher_db&apos;: %2</source>
        <translation>[ParamAdapter::...SQL()] Не удается создать таблицу %1 в базе данных QSQLITE &apos;dispatcher_db&apos;: %2</translation>
    </message>
    <message>
        <source>[ParamAdapter::...SQL()] Can&apos;t select table %1 in QSQLITE Database &apos;dispatcher_db&apos;: %2</source>
        <translation>[ParamAdapter::...SQL()] Не удается выполнить выборку из таблицы %1 в базе данных QSQLITE &apos;dispatcher_db&apos;: %2</translation>
    </message>
    <message>
        <source>[ParamAdapter::...SQL()] Can&apos;t update table %1 in QSQLITE Database &apos;dispatcher_db&apos;: %2</source>
        <translation>[ParamAdapter::...SQL()] Не удается обновить таблицу %1 в базе данных QSQLITE &apos;dispatcher_db&apos;: %2</translation>
    </message>
    <message>
        <source>[ParamAdapter::...SQL()] Can&apos;t insert into table %1 in QSQLITE Database &apos;dispatcher_db&apos;: %2</source>
        <translation>[ParamAdapter::...SQL()] Не удается добавить запись в таблицу %1 в базе данных QSQLITE &apos;dispatcher_db&apos;: %2</translation>
    </message>
    <message>
        <source>[Passport::assignPassportData()] Refused file name &apos;%1&apos;: not a plain file name</source>
        <translation>[Passport::assignPassportData()] Имя файла &apos;%1&apos; отклонено: это не простое имя файла</translation>
    </message>
    <message>
        <source>[MainWindow::slotOpenTerminal()] Can&apos;t create console</source>
        <translation>[MainWindow::slotOpenTerminal()] Не удается создать консоль</translation>
    </message>
    <message>
        <source>[ConnectManager::slotCreateClicked()] Terminal &apos;%1&apos;already exists</source>
        <translation>[ConnectManager::slotCreateClicked()] Терминал &apos;%1&apos; уже существует</translation>
    </message>
    <message>
        <source>[ConnectManager::slotCreateClicked()] Can&apos;t create console &apos;%1&apos;</source>
        <translation>[ConnectManager::slotCreateClicked()] Не удается создать консоль &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Error geometry in INI-file. Section &apos;%1&apos;</source>
        <translation>Ошибка геометрии окна в INI-файле. Раздел &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[TerminalBox::loadPlugins()] Check directory &apos;%1&apos; for the plagins list</source>
        <translation>[TerminalBox::loadPlugins()] Поиск подключаемых модулей в каталоге &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t resolve terminal instance: %1</source>
        <translation>Не удается получить экземпляр терминала: %1</translation>
    </message>
    <message>
        <source>[TerminalBox::loadPlugins]: Can&apos;t typecast QObject to ITerminal</source>
        <translation>[TerminalBox::loadPlugins]: Не удается привести QObject к ITerminal</translation>
    </message>
    <message>
        <source>%1 terminal is loaded</source>
        <translation>Загружено терминалов: %1</translation>
    </message>
    <message>
        <source>%1 terminals are loaded</source>
        <translation>Загружено терминалов: %1</translation>
    </message>
    <message>
        <source>[TerminalBox::cloneTerminal]: Can&apos;t clone terminal</source>
        <translation>[TerminalBox::cloneTerminal]: Не удается клонировать терминал</translation>
    </message>
    <message>
        <source>[TerminalBox::createTerminal()] Engine not defined for single node terminal</source>
        <translation>[TerminalBox::createTerminal()] Не задано подключение для терминала одного узла</translation>
    </message>
    <message>
        <source>[TerminalBox::createTerminal()] Can&apos;t get engine by key &apos;%1&apos;</source>
        <translation>[TerminalBox::createTerminal()] Не удается получить подключение по ключу &apos;%1&apos;</translation>
    </message>
    <message>
        <source>code: %1; to: (%2)::%3; from: %4, msg: %5</source>
        <translation>код: %1; кому: (%2)::%3; от: %4, сообщение: %5</translation>
    </message>
    <message>
        <source>Engine with key &apos;%1&apos;. Terminal %2 is about to close</source>
        <translation>Подключение с ключом &apos;%1&apos;. Терминал %2 закрывается</translation>
    </message>
    <message>
        <source>[TerminalManager::slotCreateClicked()] Terminal &apos;%1&apos; with engine key &apos;%2&apos; already exists</source>
        <translation>[TerminalManager::slotCreateClicked()] Терминал &apos;%1&apos; с ключом подключения &apos;%2&apos; уже существует</translation>
    </message>
</context>
<context>
    <name>AddDeviceDlg</name>
    <message>
        <source>Create Device</source>
        <translation>Создание устройства</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Тег</translation>
    </message>
    <message>
        <source>Base Tag</source>
        <translation>Базовый тег</translation>
    </message>
    <message>
        <source>Device Class</source>
        <translation>Класс устройства</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Tag must be in range [0..255]</source>
        <translation>Тег должен быть в диапазоне [0..255]</translation>
    </message>
    <message>
        <source>Base Tag must be in range [0..255]</source>
        <translation>Базовый тег должен быть в диапазоне [0..255]</translation>
    </message>
    <message>
        <source>Device already exists</source>
        <translation>Устройство уже существует</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>&amp;What&apos;s happened?</source>
        <translation>&amp;Что случилось?</translation>
    </message>
</context>
<context>
    <name>ConfigActionDialog</name>
    <message>
        <source>Config action dialog</source>
        <translation>Настройка действия</translation>
    </message>
    <message>
        <source>Device class</source>
        <translation>Класс устройства</translation>
    </message>
    <message>
        <source>Param name</source>
        <translation>Имя параметра</translation>
    </message>
    <message>
        <source>Param value</source>
        <translation>Значение параметра</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Тег</translation>
    </message>
    <message>
        <source>BaseTag</source>
        <translation>Базовый тег</translation>
    </message>
    <message>
        <source>Device tag</source>
        <translation>Тег устройства</translation>
    </message>
    <message>
        <source>Param class name</source>
        <translation>Имя класса параметра</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Комментарии</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>&lt;&lt; Prev</source>
        <translation>&lt;&lt; Назад</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Далее &gt;&gt;</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>firmware image file, (*.dat);;All files (*)</source>
        <translation>Файл образа прошивки, (*.dat);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>ConnectManager</name>
    <message>
        <source>Can&apos;t connect to %1 (%2:%3): %4</source>
        <translation>Не удалось подключиться к %1 (%2:%3): %4</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Информация об авариях отсутствует.&lt;/b&gt;&lt;br&gt;Нет подключения к устройству или аварийные параметры отсутствуют.&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Информация об авариях отсутствует.&lt;/b&gt;&lt;br&gt;Нет подключения к устройству или аварийные параметры отсутствуют.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Список аварий пуст.&lt;/b&gt;&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Список аварий пуст.&lt;/b&gt;&lt;/span&gt;</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Список текущих аварий:&lt;/b&gt;&lt;br&gt;&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;white-space: nowrap;&quot;&gt;&lt;b&gt;Список текущих аварий:&lt;/b&gt;&lt;br&gt;&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Connect manager</source>
        <translation>Менеджер подключений</translation>
    </message>
    <message>
        <source>connect/disconnect</source>
        <translation>Подключить/отключить</translation>
    </message>
    <message>
        <source>Deploy</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>deploy</source>
        <translation>Развернуть систему мониторинга</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>edit node or folder</source>
        <translation>Редактировать точку подключения или &quot;папку&quot;</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>delite node or folder</source>
        <translation>Удалить точку подключения или &quot;папку&quot;</translation>
    </message>
    <message>
        <source>Save conf</source>
        <translation>Сохранить конфигурацию в шаблон</translation>
    </message>
    <message>
        <source>save config</source>
        <translation>Сохранить конфигурацию в шаблон</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Добавить &quot;папку&quot;</translation>
    </message>
    <message>
        <source>add folder</source>
        <translation>Добавить &quot;папку&quot;</translation>
    </message>
    <message>
        <source>New Node</source>
        <translation>Новая точка доступа</translation>
    </message>
    <message>
        <source>new node</source>
        <translation>Новая точка доступа</translation>
    </message>
    <message>
        <source>AddDeviceBox</source>
        <translation>Добавить &quot;Шкаф&quot;</translation>
    </message>
    <message>
        <source>add device box</source>
        <translation>Добавить &quot;Шкаф&quot;</translation>
    </message>
    <message>
        <source>add node or folder</source>
        <translation>Добавить точку подключения или &quot;папку&quot;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The host type &apos;%1&apos; names no protocol.</source>
        <translation>Для типа узла &apos;%1&apos; не указан протокол.</translation>
    </message>
    <message>
        <source>The protocol &apos;%1&apos; of the host type &apos;%2&apos; is not loaded.</source>
        <translation>Протокол &apos;%1&apos; типа узла &apos;%2&apos; не загружен.</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Добавление папки</translation>
    </message>
    <message>
        <source>Group name:</source>
        <translation>Имя папки:</translation>
    </message>
    <message>
        <source>Error creating group of points connected.
You can not create groups at the same level with the same name.</source>
        <translation>Ошибка создания папки точек подключения.
Нельзя создавать на одном уровне папки с одинаковыми именами.</translation>
    </message>
    <message>
        <source>Error creating subgroup of points connected.
You can not create sub-groups with the same name as a group.</source>
        <translation>Ошибка создания вложенной папки точек подключения.
Нельзя создавать вложенные папки с тем же именем, что и у папки.</translation>
    </message>
    <message>
        <source>Error creating a new connection point.
Point with the specified IP address or your host name already exists.</source>
        <translation>Ошибка создания новой точки подключения.
Точка с указанным IP-адресом или именем хоста уже существует.</translation>
    </message>
    <message>
        <source>Error creating a new connection point.</source>
        <translation>Ошибка создания новой точки подключения.</translation>
    </message>
    <message>
        <source>Edit folder</source>
        <translation>Изменение папки</translation>
    </message>
    <message>
        <source>Incorrect group name for the connection points.
You can not create groups at the same level with the same name.</source>
        <translation>Неверное имя папки точек подключения.
Нельзя создавать на одном уровне папки с одинаковыми именами.</translation>
    </message>
    <message>
        <source>Incorrect group name for the connection points.
You can not create sub-groups with the same name as a group.</source>
        <translation>Неверное имя папки точек подключения.
Нельзя создавать вложенные папки с тем же именем, что и у папки.</translation>
    </message>
    <message>
        <source>Error editing the connection point.</source>
        <translation>Ошибка изменения точки подключения.</translation>
    </message>
    <message>
        <source>Error editing the connection point.
Point with the specified IP address or your host name already exists.</source>
        <translation>Ошибка изменения точки подключения.
Точка с указанным IP-адресом или именем хоста уже существует.</translation>
    </message>
    <message>
        <source>Are you sure to delete node?</source>
        <translation>Удалить точку подключения?</translation>
    </message>
    <message>
        <source>Are you sure to delete device box?</source>
        <translation>Удалить шкаф?</translation>
    </message>
    <message>
        <source>Are you sure to delete folder and its node?</source>
        <translation>Удалить папку и её точки подключения?</translation>
    </message>
    <message>
        <source>Error creating device box.
You can not create device box at the same level with the same name.</source>
        <translation>Ошибка создания шкафа.
Нельзя создавать на одном уровне шкафы с одинаковыми именами.</translation>
    </message>
    <message>
        <source>Error creating device box.
You can not create device box with the same name as a group.</source>
        <translation>Ошибка создания шкафа.
Нельзя создавать шкаф с тем же именем, что и у папки.</translation>
    </message>
    <message>
        <source>Error creating device box.
Device box already exists.</source>
        <translation>Ошибка создания шкафа.
Шкаф уже существует.</translation>
    </message>
    <message>
        <source>Error creating a new device box.
Device box with the specified config file already exists.</source>
        <translation>Ошибка создания нового шкафа.
Шкаф с указанным файлом конфигурации уже существует.</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>Console_%1</source>
        <translation>Группа_%1</translation>
    </message>
</context>
<context>
    <name>CustomizeMenu</name>
    <message>
        <source>Настройка панели инструментов</source>
        <translation>Настройка панели инструментов</translation>
    </message>
    <message>
        <source>Доступные действия</source>
        <translation>Доступные действия</translation>
    </message>
    <message>
        <source>Текущие действия</source>
        <translation>Текущие действия</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Стиль отображения панели инструментов</source>
        <translation>Стиль отображения панели инструментов</translation>
    </message>
    <message>
        <source>Отображать только иконку</source>
        <translation>Отображать только иконку</translation>
    </message>
    <message>
        <source>Отображать только текст</source>
        <translation>Отображать только текст</translation>
    </message>
    <message>
        <source>Отображать текст справа от иконки</source>
        <translation>Отображать текст справа от иконки</translation>
    </message>
    <message>
        <source>Отображать текст под иконкой</source>
        <translation>Отображать текст под иконкой</translation>
    </message>
</context>
<context>
    <name>CustomizeToolBar</name>
    <message>
        <source>-- splitter --</source>
        <translation>-- разделитель --</translation>
    </message>
</context>
<context>
    <name>DeviceBoxDialog</name>
    <message>
        <source>Edit DeviceBox Attributes</source>
        <translation>Свойства шкафа</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Migrate existing connections</source>
        <translation>Перенести существующие подключения</translation>
    </message>
    <message>
        <source>Automatically create a connection</source>
        <translation>Автоматически создать подключение</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>[AddDeviceBoxDialog::setupDialog] : Cannot find the xml_devicebox directory</source>
        <translation>[AddDeviceBoxDialog::setupDialog] : Не найден каталог xml_devicebox</translation>
    </message>
</context>
<context>
    <name>DumpWindow</name>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Dump Viewer</source>
        <translation>Просмотр дампа</translation>
    </message>
    <message>
        <source>Dump Editor</source>
        <translation>Редактор дампа</translation>
    </message>
    <message>
        <source>Size: %1 bt (%2 kBt)</source>
        <translation>Размер: %1 байт (%2 КБ)</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>File too big ( &gt; %1). Data will be truncated. Continue?</source>
        <translation>Файл слишком большой ( &gt; %1). Данные будут усечены. Продолжить?</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1</source>
        <translation>Не удается открыть файл %1</translation>
    </message>
</context>
<context>
    <name>EditPassword</name>
    <message>
        <source>Current Password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>This password cannot be used. Please choose another one.</source>
        <translation>Этот пароль использовать нельзя. Выберите другой.</translation>
    </message>
    <message>
        <source>The password may contain only Latin characters (Latin-1).</source>
        <translation>Пароль может содержать только латинские символы (Latin-1).</translation>
    </message>
</context>
<context>
    <name>ExRowData</name>
    <message>
        <source>Write of &apos;%1.%2&apos; was not accepted; nothing is sent</source>
        <translation>Запись &apos;%1.%2&apos; не принята; ничего не отправлено</translation>
    </message>
    <message>
        <source>Write of &apos;%1.%2&apos; refused: host %3 is not connected; nothing is sent</source>
        <translation>Запись &apos;%1.%2&apos; отклонена: узел %3 не подключён; ничего не отправлено</translation>
    </message>
    <message>
        <source>Expected hex-encoding string for &apos;%1&apos; param</source>
        <translation>Для параметра &apos;%1&apos; ожидается строка в шестнадцатеричном виде</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; for param &apos;%2&apos; is not found.</source>
        <translation>Файл &apos;%1&apos; для параметра &apos;%2&apos; не найден.</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Критическая ошибка</translation>
    </message>
    <message>
        <source>File not exists: %1</source>
        <translation>Файл не существует: %1</translation>
    </message>
    <message>
        <source>Clear value</source>
        <translation>Очистить значение</translation>
    </message>
    <message>
        <source>Clear all values</source>
        <translation>Очистить все значения</translation>
    </message>
    <message>
        <source>Linear transforming</source>
        <translation>Линейное преобразование</translation>
    </message>
    <message>
        <source>View in viewer</source>
        <translation>Открыть в окне просмотра</translation>
    </message>
    <message>
        <source>Radix 10</source>
        <translation>Основание 10</translation>
    </message>
    <message>
        <source>Radix 16</source>
        <translation>Основание 16</translation>
    </message>
    <message>
        <source>Radix 8</source>
        <translation>Основание 8</translation>
    </message>
    <message>
        <source>Radix 2</source>
        <translation>Основание 2</translation>
    </message>
    <message>
        <source>Radix %1</source>
        <translation>Основание %1</translation>
    </message>
    <message>
        <source>Min: %1</source>
        <translation>Мин.: %1</translation>
    </message>
    <message>
        <source>Max: %1</source>
        <translation>Макс.: %1</translation>
    </message>
    <message>
        <source>Def: %1</source>
        <translation>По умолч.: %1</translation>
    </message>
    <message>
        <source>Def: &apos;%1 ...&apos; len=%2</source>
        <translation>По умолч.: &apos;%1 ...&apos; длина=%2</translation>
    </message>
    <message>
        <source>Dump editor</source>
        <translation>Редактор дампа</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>Memorize</source>
        <translation>Запомнить</translation>
    </message>
    <message>
        <source>&apos;%1 ...&apos; len=%2</source>
        <translation>&apos;%1 ...&apos; длина=%2</translation>
    </message>
    <message>
        <source>[ExRowData::slotLinkActivated()] Can&apos;t find param by the agent index: %1</source>
        <translation>[ExRowData::slotLinkActivated()] Не найден параметр по индексу агента: %1</translation>
    </message>
</context>
<context>
    <name>ExportSettingsDialog</name>
    <message>
        <source>Save File</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Zip (*.zip)</source>
        <translation>Zip (*.zip)</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Завершено.</translation>
    </message>
    <message>
        <source>Applications settings saved.</source>
        <translation>Настройки приложения сохранены.</translation>
    </message>
    <message>
        <source>Securyty settings saved.</source>
        <translation>Настройки безопасности сохранены.</translation>
    </message>
    <message>
        <source>Menu settings saved.</source>
        <translation>Конфигурация панели инструментов сохранена.</translation>
    </message>
    <message>
        <source>Host graph saved.</source>
        <translation>Дерево подключений сохранено.</translation>
    </message>
    <message>
        <source>Not found, not exported: %1</source>
        <translation>Не найден, не экспортирован: %1</translation>
    </message>
    <message>
        <source>Nothing was written: none of the chosen settings files exists.</source>
        <translation>Ничего не записано: ни одного из выбранных файлов настроек нет.</translation>
    </message>
    <message>
        <source>Nothing was written: the folder %1 does not exist.</source>
        <translation>Ничего не записано: папки %1 не существует.</translation>
    </message>
    <message>
        <source>Nothing was written: %1 cannot be created.</source>
        <translation>Ничего не записано: не удаётся создать %1.</translation>
    </message>
    <message>
        <source>Nothing was written to %1: %2.</source>
        <translation>Ничего не записано в %1: %2.</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Не экспортирован: %1</translation>
    </message>
    <message>
        <source>Nothing was written: no settings were chosen.</source>
        <translation>Ничего не записано: не выбраны настройки.</translation>
    </message>
</context>
<context>
    <name>ExportWizard</name>
    <message>
        <source>Export settings</source>
        <translation>Экспорт настроек приложения</translation>
    </message>
    <message>
        <source>The choice of export settings</source>
        <translation>Выбор экспортируемых настроек</translation>
    </message>
    <message>
        <source>Select the application settings that you want to save.</source>
        <translation>Выберите настройки приложения, которые Вы хотите сохранить.</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Настройки приложения (размер и расположение окна)</translation>
    </message>
    <message>
        <source>Security settings</source>
        <translation>Настройки безопасности</translation>
    </message>
    <message>
        <source>Menu settings</source>
        <translation>Конфигурация панели инструментов</translation>
    </message>
    <message>
        <source>Host graph</source>
        <translation>Дерево подключений</translation>
    </message>
    <message>
        <source>Saving your settings</source>
        <translation>Сохранение настроек</translation>
    </message>
    <message>
        <source>Specify the name of the configuration file and the path to save it.</source>
        <translation>Укажите имя файла, в который будут сохранены настройки, и место его расположения.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source> Report Wizard to save the settings.</source>
        <translation>Отчет мастера сохранения настроек.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help Window</source>
        <translation>Справка</translation>
    </message>
</context>
<context>
    <name>ImportSettingsDialog</name>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Настройки приложения успешно восстановлены. Перезапустите клиент что бы изменения вступили в силу.</source>
        <translation>Настройки приложения успешно восстановлены. Перезапустите клиент что бы изменения вступили в силу.</translation>
    </message>
    <message>
        <source>Не удалось восстановить настройки приложения.</source>
        <translation>Не удалось восстановить настройки приложения.</translation>
    </message>
</context>
<context>
    <name>ImportWizard</name>
    <message>
        <source>Wizard</source>
        <translation>Мастер импорта настроек</translation>
    </message>
    <message>
        <source>Импорт настроек</source>
        <translation>Импорт настроек</translation>
    </message>
    <message>
        <source>Выберите архив с конфигурацией приложения</source>
        <translation>Выберите архив с конфигурацией приложения</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Подсказка&lt;/span&gt;. Что бы настройки были корректно применены, необходимо перезапустить клиетн и не предпринимая предварительно никаких действий, произвести импорт настроек.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Подсказка&lt;/span&gt;. Что бы настройки были корректно применены, необходимо перезапустить клиетн и не предпринимая предварительно никаких действий, произвести импорт настроек.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source>Отчёт мастера импорта настроек приложения.</source>
        <translation>Отчёт мастера импорта настроек приложения.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Log Window</source>
        <translation>Окно сообщений</translation>
    </message>
    <message>
        <source>Debug group</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>RE</source>
        <translation>РВ</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>View debug group</source>
        <translation>Отладочные группы</translation>
    </message>
    <message>
        <source>View log window</source>
        <translation>Окно сообщений</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Debug Group</source>
        <translation>Отладочные группы</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Can&apos;t connect to %1:%2: %3; single-host mode does not connect again</source>
        <translation>Не удалось подключиться к %1:%2: %3; в режиме одного узла соединение не восстанавливается</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Инструменты</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Security</source>
        <translation>&amp;Безопасность</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт настроек</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт настроек</translation>
    </message>
    <message>
        <source>Import application settings</source>
        <translation>Импорт настроек приложения</translation>
    </message>
    <message>
        <source>Export application settings</source>
        <translation>Экспорт настроек приложения</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Quit the application</source>
        <translation>Выход из приложения</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Network manager</source>
        <translation>Менеджер сети</translation>
    </message>
    <message>
        <source>Log Window</source>
        <translation>Окно сообщений</translation>
    </message>
    <message>
        <source>Log window</source>
        <translation>Окно сообщений</translation>
    </message>
    <message>
        <source>Terminal creator</source>
        <translation>Создание терминалов</translation>
    </message>
    <message>
        <source>&amp;Param Table</source>
        <translation>&amp;Таблица параметров</translation>
    </message>
    <message>
        <source>Param Table</source>
        <translation>Таблица параметров</translation>
    </message>
    <message>
        <source>Template &amp;Managment</source>
        <translation>&amp;Управление шаблонами</translation>
    </message>
    <message>
        <source>Template Managment</source>
        <translation>Управление шаблонами</translation>
    </message>
    <message>
        <source>Template &amp;Creator</source>
        <translation>&amp;Создание шаблонов</translation>
    </message>
    <message>
        <source>Template Creator</source>
        <translation>Создание шаблонов</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Close the active window</source>
        <translation>Закрыть активное окно</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Закрыть &amp;всё</translation>
    </message>
    <message>
        <source>Close all the windows</source>
        <translation>Закрыть все окна</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Расположить каскадом</translation>
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation>Расположить окна каскадом</translation>
    </message>
    <message>
        <source>&amp;Customize toolbar...</source>
        <translation>&amp;Настроить панель инструментов...</translation>
    </message>
    <message>
        <source>Select User Type</source>
        <translation>Выбор типа пользователя</translation>
    </message>
    <message>
        <source>Blocking</source>
        <translation>Блокировка</translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation>&amp;Руководство пользователя</translation>
    </message>
    <message>
        <source>Show the user&apos;s documentation</source>
        <translation>Показать руководство пользователя</translation>
    </message>
    <message>
        <source>&amp;About vexo_client</source>
        <translation>O &amp;vexo_client</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>Show the Qt library&apos;s About box</source>
        <translation>О библиотеке Qt</translation>
    </message>
    <message>
        <source>-- splitter --</source>
        <translation>-- разделитель --</translation>
    </message>
    <message>
        <source>tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>About vexo_client</source>
        <translation>О vexo_client</translation>
    </message>
    <message>
        <source>[loadUserCapabilitiesDir()] Directory &apos;%1&apos; is not exits</source>
        <translation>[loadUserCapabilitiesDir()] Каталог &apos;%1&apos; не существует</translation>
    </message>
    <message>
        <source>vexo_client</source>
        <translation>vexo_client</translation>
    </message>
    <message>
        <source>&lt;h3&gt;vexo_client&lt;/h3&gt;&lt;p&gt;Version %1-r%2&lt;br&gt;Configuration and monitoring client for access node boards.&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; the vexo-client developers.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;vexo_client&lt;/h3&gt;&lt;p&gt;Версия %1-r%2&lt;br&gt;Клиент конфигурирования и мониторинга плат узлов доступа.&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; разработчики vexo-client.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Can&apos;t find HostType object by host type name &apos;%1&apos; for the engine &apos;%2&apos;</source>
        <translation>Не найден объект HostType по имени типа узла &apos;%1&apos; для подключения &apos;%2&apos;</translation>
    </message>
    <message>
        <source>TUVO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] No connection for the node %1; nothing saved</source>
        <translation>[MainWindow::querySaveConfig()] Нет подключения к узлу %1; ничего не сохранено</translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] Terminals not installed, not asked: %1</source>
        <translation>[MainWindow::querySaveConfig()] Терминалы не установлены и не опрошены: %1</translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] No terminal to ask for the configuration of the node %1; nothing saved</source>
        <translation>[MainWindow::querySaveConfig()] Нет терминалов для запроса конфигурации узла %1; ничего не сохранено</translation>
    </message>
    <message>
        <source>The connection to %1 is lost; single-host mode does not connect again</source>
        <translation>Соединение с %1 потеряно; в режиме одного узла соединение не восстанавливается</translation>
    </message>
    <message>
        <source>[MainWindow::timeoutCreateConfig()] No configuration answer in time from: %1</source>
        <translation>[MainWindow::timeoutCreateConfig()] Вовремя не получена конфигурация от: %1</translation>
    </message>
    <message>
        <source>[MainWindow::configReady()] Can&apos;t write the configuration to &apos;%1&apos;</source>
        <translation>[MainWindow::configReady()] Не удается записать конфигурацию в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[MainWindow::configReady()] The configuration is not written to &apos;%1&apos;: %2</source>
        <translation>[MainWindow::configReady()] Конфигурация не записана в &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>The configuration of %1 is not written to %2.</source>
        <translation>Конфигурация %1 не записана в %2.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Templates (*.xml )</source>
        <translation>Шаблоны (*.xml )</translation>
    </message>
    <message>
        <source>[MainWindow::saveSettings()] Can&apos;t write the settings file %1</source>
        <translation>[MainWindow::saveSettings()] Не удается записать файл настроек %1</translation>
    </message>
    <message>
        <source>Save File — %1</source>
        <translation>Сохранить файл — %1</translation>
    </message>
    <message>
        <source>The configuration of %1 is incomplete: %2. Save what was received?</source>
        <translation>Конфигурация %1 неполная: %2. Сохранить то, что получено?</translation>
    </message>
    <message>
        <source>%1: %2 not read (%3)</source>
        <translation>%1: не прочитано %2 (%3)</translation>
    </message>
    <message>
        <source>[MainWindow::configReady()] Nothing was read from %1; its configuration is not saved</source>
        <translation>[MainWindow::configReady()] С узла %1 ничего не прочитано; его конфигурация не сохранена</translation>
    </message>
    <message>
        <source>[MainWindow::configReady()] The incomplete configuration of %1 is not saved</source>
        <translation>[MainWindow::configReady()] Неполная конфигурация %1 не сохранена</translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] The connection to %1 was lost during the save; nothing saved</source>
        <translation>[MainWindow::querySaveConfig()] Соединение с %1 потеряно во время сохранения; ничего не сохранено</translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] %1 was removed during the save; nothing saved</source>
        <translation>[MainWindow::querySaveConfig()] %1 удален во время сохранения; ничего не сохранено</translation>
    </message>
    <message>
        <source>[MainWindow::querySaveConfig()] No terminal saves the configuration of hosts of type '%1'; nothing saved</source>
        <translation>[MainWindow::querySaveConfig()] Ни один терминал не сохраняет конфигурацию узлов типа '%1'; ничего не сохранено</translation>
    </message>
</context>
<context>
    <name>NodeDialog</name>
    <message>
        <source>Edit Node Attributes</source>
        <translation>Свойства точки подключения</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Имя хоста</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Incorrect port number.
The port must be a number from 0 to 65535.</source>
        <translation>Неверный номер порта.
Порт должен быть числом от 0 до 65535.</translation>
    </message>
</context>
<context>
    <name>ParamTable</name>
    <message>
        <source>File transfer not completed: %1</source>
        <translation>Передача файла не завершена: %1</translation>
    </message>
    <message>
        <source>File not sent: %1</source>
        <translation>Файл не передан: %1</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Читать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Read Value</source>
        <translation>Прочитанное значение</translation>
    </message>
    <message>
        <source>Write Value</source>
        <translation>Записываемое значение</translation>
    </message>
    <message>
        <source>File transfering complete: %1 bytes</source>
        <translation>Передача файла завершена: %1 байт</translation>
    </message>
    <message>
        <source>%1 percent complited</source>
        <translation>Передано: %1%</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>Удалить устройство</translation>
    </message>
    <message>
        <source>Create device</source>
        <translation>Создать устройство</translation>
    </message>
    <message>
        <source>Delete Device</source>
        <translation>Удаление устройства</translation>
    </message>
    <message>
        <source>Are you sure to delete device: %1?</source>
        <translation>Удалить устройство %1?</translation>
    </message>
</context>
<context>
    <name>Passport</name>
    <message>
        <source>Passport</source>
        <translation>Паспорт</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>%1: file not found</source>
        <translation>%1: файл не найден</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>&lt;b&gt;Name:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Имя:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>BaseName</source>
        <translation>Базовый параметр</translation>
    </message>
    <message>
        <source>HumanName</source>
        <translation>Отображаемое имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Period [sec]</source>
        <translation>Период [с]</translation>
    </message>
    <message>
        <source>Linear Transforming</source>
        <translation>Линейное преобразование</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Radix</source>
        <translation>Основание</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Last Read Value</source>
        <translation>Последнее прочитанное значение</translation>
    </message>
    <message>
        <source>Last Write Value</source>
        <translation>Последнее записанное значение</translation>
    </message>
    <message>
        <source>DeviceCode</source>
        <translation>Код устройства</translation>
    </message>
    <message>
        <source>ParamCode</source>
        <translation>Код параметра</translation>
    </message>
    <message>
        <source>Param OID</source>
        <translation>OID параметра</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Scale value must be greater than %1</source>
        <translation>Масштаб должен быть больше %1</translation>
    </message>
</context>
<context>
    <name>PresentationConditionDelegat</name>
    <message>
        <source>device_tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Утройства с тагами  [%1]/[%2]</source>
        <translation>Утройства с тагами  [%1]/[%2]</translation>
    </message>
    <message>
        <source>param_value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Утройства с параметров [%1] равным [%2]</source>
        <translation>Утройства с параметров [%1] равным [%2]</translation>
    </message>
    <message>
        <source>Не задан. Определится на этапе применения шаблона</source>
        <translation>Не задан. Определится на этапе применения шаблона</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Engineer</source>
        <translation>Инженер</translation>
    </message>
    <message>
        <source>Service engineer</source>
        <translation>Инженер по эксплуатации</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
</context>
<context>
    <name>TemplateCreator</name>
    <message>
        <source>Template Creator</source>
        <translation>Создание шаблонов</translation>
    </message>
    <message>
        <source>The template &apos;%1&apos; of type &apos;%2&apos; already exists. Replace it?</source>
        <translation>Шаблон &apos;%1&apos; типа &apos;%2&apos; уже существует. Заменить его?</translation>
    </message>
    <message>
        <source>Template Type</source>
        <translation>Тип шаблона</translation>
    </message>
    <message>
        <source>Template Name</source>
        <translation>Имя шаблона</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Одиночный</translation>
    </message>
    <message>
        <source>Complex</source>
        <translation>Комплексный</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Node Type</source>
        <translation>Тип узла</translation>
    </message>
    <message>
        <source>Param Name</source>
        <translation>Имя параметра</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Add param</source>
        <translation>Добавить параметр</translation>
    </message>
    <message>
        <source>Remove param</source>
        <translation>Удалить параметр</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Condition check device</source>
        <translation>Условие выбора устройства</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>device_tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>param_value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The template type &apos;%1&apos; is not a folder name.</source>
        <translation>Тип шаблона &apos;%1&apos; не является именем папки.</translation>
    </message>
    <message>
        <source>Are you sure to delete type and its template?</source>
        <translation>Удалить тип шаблона и его шаблоны?</translation>
    </message>
    <message>
        <source>The template name &apos;%1&apos; is not a file name.</source>
        <translation>Имя шаблона &apos;%1&apos; не является именем файла.</translation>
    </message>
    <message>
        <source>Are you sure to delete template?</source>
        <translation>Удалить шаблон?</translation>
    </message>
    <message>
        <source>The template type and name must be plain names inside the templates folder: &apos;%1&apos;, &apos;%2&apos;.</source>
        <translation>Тип и имя шаблона должны быть простыми именами внутри папки шаблонов: &apos;%1&apos;, &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2.</source>
        <translation>Не удается записать файл %1: %2.</translation>
    </message>
</context>
<context>
    <name>TemplateManager</name>
    <message>
        <source>queued</source>
        <translation>в очереди</translation>
    </message>
    <message>
        <source>The writes are queued; the node has not taken them yet</source>
        <translation>Записи поставлены в очередь; узел их ещё не принял</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot;: the writes to %2 are queued; the node has not taken them yet</source>
        <translation>Шаблон &quot;%1&quot;: записи в %2 поставлены в очередь; узел их ещё не принял</translation>
    </message>
    <message>
        <source>Template Managment</source>
        <translation>Управление шаблонами</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Template Type</source>
        <translation>Тип шаблона</translation>
    </message>
    <message>
        <source>Template Name</source>
        <translation>Имя шаблона</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Имя хоста</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>Список узлов</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>Список устройств</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>~~</source>
        <translation>~~</translation>
    </message>
    <message>
        <source>Copy Device List</source>
        <translation>Устройства для применения шаблона</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>list is empty</source>
        <translation>список пуст</translation>
    </message>
    <message>
        <source>[TemplateManager::createTemplateNameList] : Cannot find the templates/%1 directory</source>
        <translation>[TemplateManager::createTemplateNameList] : Не найден каталог templates/%1</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Param Name</source>
        <translation>Имя параметра</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>device_tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>param_value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerminalManager</name>
    <message>
        <source>Terminal</source>
        <translation>Терминалы</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Имя хоста</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоли</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новый</translation>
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
        <source>Move</source>
        <translation>Переместить</translation>
    </message>
</context>
<context>
    <name>UserSelectDlg</name>
    <message>
        <source>User Type Select Dialog</source>
        <translation>Выбор типа пользователя</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The current user has changed.</source>
        <translation>Текущий пользователь изменён.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>The new password is saved successfully.</source>
        <translation>Новый пароль успешно сохранён.</translation>
    </message>
    <message>
        <source>The new password holds only until the client is closed: it is not saved.</source>
        <translation>Новый пароль действует только до закрытия клиента: он не будет сохранён.</translation>
    </message>
</context>
<context>
    <name>UsersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>User Type</source>
        <translation>Тип пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation>Изменить пароль</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Права доступа</translation>
    </message>
</context>
<context>
    <name>YStdDelegate</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>firmware image file, (*.dat);;All files (*)</source>
        <translation>Файл образа прошивки, (*.dat);;Все файлы (*)</translation>
    </message>
</context>
</TS>
