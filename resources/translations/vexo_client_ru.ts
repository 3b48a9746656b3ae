<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbstractLog</name>
    <message>
        <source>[TerminalBox::createTerminal()] Can't get terminal '%1'</source>
        <translation>[TerminalBox::createTerminal()] Не удается получить терминал '%1'</translation>
    </message>
    <message>
        <source>[TerminalBox::slotBackMessage()] Invalid terminal index: %1</source>
        <translation>[TerminalBox::slotBackMessage()] Неверный индекс терминала: %1</translation>
    </message>
    <message>
        <source>Can't find/create console</source>
        <translation>Не могу найти/создать консоль</translation>
    </message>
    <message>
        <source>Can't find/create console '%1'</source>
        <translation>Не могу найти/создать консоль '%1'</translation>
    </message>
    <message>
        <source>Can't get terminal '%1' as QWidget</source>
        <translation>Не удается получить терминал '%1' как QWidget</translation>
    </message>
    <message>
        <source>[TerminalManager::slotCreateClicked()] Can't create console '%1'</source>
        <translation>[ConnectManager::slotCreateClicked()] Невозможно создать консоль '%1'</translation>
    </message>
    <message>
        <source>[TerminalManager::slotCreateClicked()] Can't find console by name '%1'</source>
        <translation>[TerminalManager::slotCreateClicked()] Не найдена консоль по имени '%1'</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>&amp;What's happened?</source>
        <translation>&amp;Что случилось?</translation>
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
        <source>Show the user's documentation</source>
        <translation>Показать руководство пользователя</translation>
    </message>
    <message>
        <source>&amp;About vexo_client</source>
        <translation>O &amp;vexo_client</translation>
    </message>
    <message>
        <source>Show the application's About box</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>Show the Qt library's About box</source>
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
</TS>
