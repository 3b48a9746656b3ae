<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AbstractLog</name>
    <message>
        <source>[share::%1()] Refused file name &apos;%2&apos;: not a plain file name</source>
        <translation>[share::%1()] Имя файла &apos;%2&apos; отклонено: это не простое имя файла</translation>
    </message>
    <message>
        <source>[share::appendToFile()] Can&apos;t write file &apos;%1&apos;: %2</source>
        <translation>[share::appendToFile()] Не удалось записать файл &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Can&apos;t open file &apos;%1&apos;: %2</source>
        <translation>Не удается открыть файл &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is too large (%2 bytes, at most %3)</source>
        <translation>Файл &apos;%1&apos; слишком большой (%2 байт, допускается не более %3)</translation>
    </message>
    <message>
        <source>Error [%1, %2]: %3 (file %4)</source>
        <translation>Ошибка [%1, %2]: %3 (файл %4)</translation>
    </message>
    <message>
        <source>[ClassDb::] Can&apos;t create device class &apos;%1&apos;, because class already exists.</source>
        <translation>[ClassDb::] Не удается создать класс устройства &apos;%1&apos;: такой класс уже существует.</translation>
    </message>
    <message>
        <source>Directory &apos;%1&apos; is not exits</source>
        <translation>Каталог &apos;%1&apos; не существует</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is too large for a class file (%2 bytes)</source>
        <translation>Файл &apos;%1&apos; слишком большой для файла классов (%2 байт)</translation>
    </message>
    <message>
        <source>Device class &apos;%1&apos; already exists!</source>
        <translation>Класс устройства &apos;%1&apos; уже существует!</translation>
    </message>
    <message>
        <source>Param class &apos;%1&apos; already exists in device class &apos;%2&apos;.</source>
        <translation>Класс параметра &apos;%1&apos; уже существует в классе устройства &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Param class with name &apos;%1&apos; is not virtual</source>
        <translation>Класс параметра &apos;%1&apos; не является виртуальным</translation>
    </message>
    <message>
        <source>Virtual param class with name &apos;%1&apos; is already setted</source>
        <translation>Виртуальный класс параметра &apos;%1&apos; уже задан</translation>
    </message>
    <message>
        <source>[ParamCore::presentAsFile()] Refused file name &apos;%1&apos; of param &apos;%2&apos;: not a plain file name</source>
        <translation>[ParamCore::presentAsFile()] Имя файла &apos;%1&apos; параметра &apos;%2&apos; отклонено: это не простое имя файла</translation>
    </message>
    <message>
        <source>[ParamCore::calcAlarmState()] Alarm script %1; level NORM is taken instead. Script: %2</source>
        <translation>[ParamCore::calcAlarmState()] Скрипт аварии %1; вместо результата принят уровень NORM. Скрипт: %2</translation>
    </message>
    <message>
        <source>cannot run: no script engine</source>
        <translation>не выполняется: нет обработчика скриптов</translation>
    </message>
    <message>
        <source>does not compile: %1</source>
        <translation>не компилируется: %1</translation>
    </message>
    <message>
        <source>threw %1</source>
        <translation>выбросил исключение %1</translation>
    </message>
    <message>
        <source>returned an empty string</source>
        <translation>вернул пустую строку</translation>
    </message>
    <message>
        <source>returned no number but &apos;%1&apos;</source>
        <translation>вернул не число, а &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[imageToNumericType()] empty string to convert</source>
        <translation>[imageToNumericType()] пустая строка для преобразования</translation>
    </message>
    <message>
        <source>[imageToNumericType()] Target variable is not passed</source>
        <translation>[imageToNumericType()] Не передана целевая переменная</translation>
    </message>
    <message>
        <source>[imageToNumericType()] Expected unsigned integer value but &apos;%1&apos; found</source>
        <translation>[imageToNumericType()] Ожидалось целое число без знака, но найдено &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[imageToNumericType()] Expected integer value but &apos;%1&apos; found</source>
        <translation>[imageToNumericType()] Ожидалось целое число, но найдено &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[imageToNumericType()] Expected float value but &apos;%1&apos; found</source>
        <translation>[imageToNumericType()] Ожидалось число с плавающей точкой, но найдено &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[imageToNumericType()] Expected hex-value string of the even-value size, but found &apos;%1&apos;</source>
        <translation>[imageToNumericType()] Ожидалась шестнадцатеричная строка чётной длины, но найдено &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Class database object is not set for parsing</source>
        <translation>Для разбора не задан объект базы классов</translation>
    </message>
    <message>
        <source>Parsing for &apos;%1&apos; is done successfull</source>
        <translation>Разбор &apos;%1&apos; успешно завершён</translation>
    </message>
    <message>
        <source>Unexpected tag &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Неожиданный тег &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Unknown tag &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Неизвестный тег &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;class&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;class&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;interface&apos; is absent for &apos;class&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;class&apos; отсутствует атрибут &apos;interface&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;oid&apos; is not a dotted decimal number (%1) in &apos;%2&apos;</source>
        <translation>Атрибут &apos;oid&apos; не является десятичным числом с точками (%1) в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;param&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;param&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;bit&apos; absent for &apos;basename&apos; attribute in &apos;%1&apos;</source>
        <translation>При атрибуте &apos;basename&apos; отсутствует атрибут &apos;bit&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;bit&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;bit&apos; не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;bit&apos; must be in range 0..31 in &apos;%1&apos;</source>
        <translation>Атрибут &apos;bit&apos; должен быть в диапазоне 0..31 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;dim&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;dim&apos; не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;dim&apos; must be &gt;= 1 in &apos;%1&apos;</source>
        <translation>Атрибут &apos;dim&apos; должен быть &gt;= 1 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Sum &apos;dim + bit &gt; 32&apos; is impossible case in &apos;%1&apos;.</source>
        <translation>Сумма &apos;dim + bit &gt; 32&apos; недопустима в &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Attribute &apos;type&apos; is invalid (%1) in &apos;%2&apos;</source>
        <translation>Недопустимое значение атрибута &apos;type&apos; (%1) в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;reference&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;reference&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;target_class&apos; is absent for &apos;reference&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;reference&apos; отсутствует атрибут &apos;target_class&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;target_param&apos; is absent for &apos;reference&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;reference&apos; отсутствует атрибут &apos;target_param&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;alias&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;alias&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;vparam&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;vparam&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;id&apos; is absent for &apos;arg&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;arg&apos; отсутствует атрибут &apos;id&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;param&apos; is absent for &apos;arg&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;arg&apos; отсутствует атрибут &apos;param&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[SaxClassParser::] Can&apos;t append device class &apos;%1&apos;. File &apos;%2&apos;</source>
        <translation>[SaxClassParser::] Не удается добавить класс устройства &apos;%1&apos;. Файл &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t append param &apos;%1&apos;. File &apos;%2&apos;</source>
        <translation>Не удается добавить параметр &apos;%1&apos;. Файл &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t set virtual param class &apos;%1&apos;. File &apos;%2&apos;</source>
        <translation>Не удается задать виртуальный класс параметра &apos;%1&apos;. Файл &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;human_name&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;human_name&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;info&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;info&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Undefined state for characters (&apos;%1&apos;) call in file &apos;%2&apos;</source>
        <translation>Неопределённое состояние при вызове characters (&apos;%1&apos;) в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;variants&apos; tag has invalid item - &apos;%1&apos;</source>
        <translation>Тег &apos;variants&apos; содержит неверный элемент - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Expected unsigned integer value in &apos;variants&apos; tag, but found - &apos;%1&apos;</source>
        <translation>В теге &apos;variants&apos; ожидалось целое число без знака, но найдено - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Expected integer value in &apos;variants&apos; tag, but found - &apos;%1&apos;</source>
        <translation>В теге &apos;variants&apos; ожидалось целое число, но найдено - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Expected float value in &apos;variants&apos; tag, but found - &apos;%1&apos;</source>
        <translation>В теге &apos;variants&apos; ожидалось число с плавающей точкой, но найдено - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Tag &apos;variants&apos; match for numeric types only</source>
        <translation>Тег &apos;variants&apos; допустим только для числовых типов</translation>
    </message>
    <message>
        <source>&apos;variants&apos; tag has no value list</source>
        <translation>Тег &apos;variants&apos; не содержит списка значений</translation>
    </message>
    <message>
        <source>Unrecognize access value &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>Нераспознанное значение доступа &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Script is empty for param &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>Пустой скрипт параметра &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Script &apos;%1&apos; for param &apos;%2&apos; in &apos;%3&apos; : %4.</source>
        <translation>Скрипт &apos;%1&apos; параметра &apos;%2&apos; в &apos;%3&apos; : %4.</translation>
    </message>
    <message>
        <source>[setReadStatValue()] param_count must be greater than 0 param %1</source>
        <translation>[setReadStatValue()] param_count должен быть больше 0, параметр %1</translation>
    </message>
    <message>
        <source>[setReadStringValue()] invalid input data - string decoding error</source>
        <translation>[setReadStringValue()] неверные входные данные - ошибка декодирования строки</translation>
    </message>
    <message>
        <source>[devicePostProcessing()] %1</source>
        <translation>[devicePostProcessing()] %1</translation>
    </message>
    <message>
        <source>Can&apos;t find script argument &apos;%1&apos; for virtual param &apos;%2&apos; in device &apos;%3&apos;</source>
        <translation>Не найден аргумент скрипта &apos;%1&apos; виртуального параметра &apos;%2&apos; в устройстве &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Null script argument &apos;%1&apos; for virtual param &apos;%2&apos; in device &apos;%3&apos;</source>
        <translation>Аргумент скрипта &apos;%1&apos; виртуального параметра &apos;%2&apos; в устройстве &apos;%3&apos; равен NULL</translation>
    </message>
</context>
<context>
    <name>ActionBox</name>
    <message>
        <source>[ActionBox::writeParam()] Value &apos;%1&apos; of parameter &apos;%2&apos; is not a %3 number</source>
        <translation>[ActionBox::writeParam()] Значение &apos;%1&apos; параметра &apos;%2&apos; не является числом типа %3</translation>
    </message>
    <message>
        <source>[ActionBox::writeParam()] File &apos;%1&apos; of parameter &apos;%2&apos; refused: only a file name in the files folder is taken</source>
        <translation>[ActionBox::writeParam()] Файл &apos;%1&apos; параметра &apos;%2&apos; отклонён: принимается только имя файла из папки файлов</translation>
    </message>
    <message>
        <source>[ActionBox::splitTagCond()] Tag list &apos;%1&apos; holds more than %2 numbers</source>
        <translation>[ActionBox::splitTagCond()] Список тегов &apos;%1&apos; содержит больше %2 чисел</translation>
    </message>
    <message>
        <source>[ActionBox::createTemplate()] Characters that XML cannot hold were left out of file %1</source>
        <translation>[ActionBox::createTemplate()] Символы, недопустимые в XML, не записаны в файл %1</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2.</source>
        <translation>Не удается записать файл %1: %2.</translation>
    </message>
</context>
<context>
    <name>ActionListParser</name>
    <message>
        <source>Cannot read file %1: %2.</source>
        <translation>Не удается прочитать файл %1: %2.</translation>
    </message>
    <message>
        <source>Not a actionlist file</source>
        <translation>Это не файл actionlist</translation>
    </message>
    <message>
        <source>Failed to parse file %1: %2</source>
        <translation>Не удалось разобрать файл %1: %2</translation>
    </message>
    <message>
        <source>[ActionListParser] Event without level (&apos;to&apos;) is ignored in file %1, line %2</source>
        <translation>[ActionListParser] Событие без уровня (&apos;to&apos;) пропущено: файл %1, строка %2</translation>
    </message>
    <message>
        <source>[ActionListParser] Action of unknown type &apos;%1&apos; is ignored in file %2, line %3</source>
        <translation>[ActionListParser] Действие неизвестного типа &apos;%1&apos; пропущено: файл %2, строка %3</translation>
    </message>
</context>
<context>
    <name>BoardController</name>
    <message>
        <source>Directory &apos;%1&apos; is not exits</source>
        <translation>Каталог &apos;%1&apos; не существует</translation>
    </message>
    <message>
        <source>[BoardController::loadDir()] Check directory &apos;%1&apos; for the observed board database.</source>
        <translation>[BoardController::loadDir()] Поиск базы наблюдаемых плат в каталоге &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не найден: %1</translation>
    </message>
    <message>
        <source>Device &apos;%1&apos; is not exits</source>
        <translation>Устройство &apos;%1&apos; не существует</translation>
    </message>
</context>
<context>
    <name>ClassDb</name>
    <message>
        <source>[ClassDb::loadDir()] Check directory &apos;%1&apos; for the device class database.</source>
        <translation>[ClassDb::loadDir()] Поиск базы классов устройств в каталоге &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не найден: %1</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>[populateDevice()] Device class &apos;%1&apos; is not found in class database</source>
        <translation>[populateDevice()] Класс устройства &apos;%1&apos; не найден в базе классов</translation>
    </message>
    <message>
        <source>[populateDevice()] Device class &apos;%1&apos; is NULL in class database</source>
        <translation>[populateDevice()] Класс устройства &apos;%1&apos; равен NULL в базе классов</translation>
    </message>
    <message>
        <source>[DeviceDb::populateDevice()] Incorrect OID &apos;%1&apos; for %2:%3</source>
        <translation>[DeviceDb::populateDevice()] Неверный OID &apos;%1&apos; для %2:%3</translation>
    </message>
    <message>
        <source>Bit %1 of param &apos;%2&apos; is outside the word of &apos;%3&apos;. </source>
        <translation>Бит %1 параметра &apos;%2&apos; выходит за пределы слова &apos;%3&apos;. </translation>
    </message>
    <message>
        <source>Can&apos;t find base name param: %1. </source>
        <translation>Не найден базовый параметр: %1. </translation>
    </message>
</context>
<context>
    <name>DeviceDb</name>
    <message>
        <source>[DeviceDb::createEmptyDevice()] Device class name is empty.</source>
        <translation>[DeviceDb::createEmptyDevice()] Пустое имя класса устройства.</translation>
    </message>
    <message>
        <source>[DeviceDb::createEmptyDevice()] Device class &apos;%1&apos; not found.</source>
        <translation>[DeviceDb::createEmptyDevice()] Класс устройства &apos;%1&apos; не найден.</translation>
    </message>
    <message>
        <source>[DeviceDb::createEmptyDevice()] Device &apos;%1&apos; already exists.</source>
        <translation>[DeviceDb::createEmptyDevice()] Устройство &apos;%1&apos; уже существует.</translation>
    </message>
    <message>
        <source>[DeviceDb::addSelectedDevice()] Device name &apos;%1&apos; is too short.</source>
        <translation>[DeviceDb::addSelectedDevice()] Слишком короткое имя устройства &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>[DeviceDb::setDeviceCode()] Invalid code %1 for device &apos;%2&apos;.</source>
        <translation>[DeviceDb::setDeviceCode()] Неверный код %1 для устройства &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>[DeviceDb::setDeviceCode()] Code %1 is the system device&apos;s; device &apos;%2&apos; is not coded.</source>
        <translation>[DeviceDb::setDeviceCode()] Код %1 принадлежит системному устройству; код устройству &apos;%2&apos; не присвоен.</translation>
    </message>
    <message>
        <source>[DeviceDb::getDevice()] Can&apos;t resolve Code0-class by code %1 (device code = %2)</source>
        <translation>[DeviceDb::getDevice()] Не удается определить Code0-class по коду %1 (код устройства = %2)</translation>
    </message>
    <message>
        <source>[DeviceDb::getDevice()] Can&apos;t resolve Device-class by code %1 (device code = %2)</source>
        <translation>[DeviceDb::getDevice()] Не удается определить Device-class по коду %1 (код устройства = %2)</translation>
    </message>
    <message>
        <source>[DeviceDb::setParamCode()] Can&apos;t find prmName:%1 in param map</source>
        <translation>[DeviceDb::setParamCode()] Не найден prmName:%1 в таблице параметров</translation>
    </message>
    <message>
        <source>[DeviceDb::setParamCode()] prmCode == %1. must be less then %2. Need to increase PARAM_MAX_COUNT const in paramlist</source>
        <translation>[DeviceDb::setParamCode()] prmCode == %1. Должен быть меньше %2. Необходимо увеличить константу PARAM_MAX_COUNT в paramlist</translation>
    </message>
    <message>
        <source>[DeviceDb::setParamCode()] prmCode+arraySize-1 == %1. must be less then %2. Need to increase PARAM_MAX_COUNT const in paramlist</source>
        <translation>[DeviceDb::setParamCode()] prmCode+arraySize-1 == %1. Должен быть меньше %2. Необходимо увеличить константу PARAM_MAX_COUNT в paramlist</translation>
    </message>
    <message>
        <source>[getParam()] param code must be less than %1 (need change PARAM_MAX_COUNT constant in paramlist)</source>
        <translation>[getParam()] код параметра должен быть меньше %1 (необходимо изменить константу PARAM_MAX_COUNT в paramlist)</translation>
    </message>
    <message>
        <source>[getParam()] Can&apos;t resolve Param-class by code %1</source>
        <translation>[getParam()] Не удается определить Param-class по коду %1</translation>
    </message>
    <message>
        <source>Unrecognizing encoding string was received: &apos;%1&apos;</source>
        <translation>Получена строка в нераспознанной кодировке: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>String &apos;%1&apos; is not unsigned long value: </source>
        <translation>Строка &apos;%1&apos; не является целым числом без знака: </translation>
    </message>
    <message>
        <source>String &apos;%1&apos; is not integer value: </source>
        <translation>Строка &apos;%1&apos; не является целым числом: </translation>
    </message>
    <message>
        <source>String &apos;%1&apos; is not float value: </source>
        <translation>Строка &apos;%1&apos; не является числом с плавающей точкой: </translation>
    </message>
    <message>
        <source>Scheduler preblocking failed. Parameter is not defined.</source>
        <translation>Не удалось предварительно заблокировать планировщик. Параметр не определён.</translation>
    </message>
    <message>
        <source>Scheduler is preblocked by &apos;%1&apos; parameter for %2 sec</source>
        <translation>Планировщик предварительно заблокирован параметром &apos;%1&apos; на %2 с</translation>
    </message>
    <message>
        <source>Scheduler is enabled (%1)</source>
        <translation>Планировщик включён (%1)</translation>
    </message>
    <message>
        <source>Scheduler is blocked (%2)</source>
        <translation>Планировщик заблокирован (%2)</translation>
    </message>
    <message>
        <source>Can&apos;t create &apos;SERVICE&apos; device!!!</source>
        <translation>Не удается создать устройство &apos;SERVICE&apos;!!!</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): message is empty.</source>
        <translation>SystemDevice::...Parsing(): пустое сообщение.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): unexpected end of message &apos;%2&apos;.</source>
        <translation>SystemDevice::...Parsing(): неожиданный конец сообщения &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): create device sClassName = %1 tag =%2 baseTag = %3 devCode = %4</source>
        <translation>SystemDevice::...Parsing(): создание устройства sClassName = %1 tag =%2 baseTag = %3 devCode = %4</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): unexpected char &apos;%1&apos; in message &apos;%2&apos;.</source>
        <translation>SystemDevice::...Parsing(): неожиданный символ &apos;%1&apos; в сообщении &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): number too long in message &apos;%1&apos;.</source>
        <translation>SystemDevice::...Parsing(): слишком длинное число в сообщении &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): redefining protocol in message &apos;%1&apos;.</source>
        <translation>SystemDevice::...Parsing(): повторное задание протокола в сообщении &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): Unknown protocol in message &apos;%1&apos;. Use &apos;vexo&apos;, &apos;</source>
        <translation>SystemDevice::...Parsing(): неизвестный протокол в сообщении &apos;%1&apos;. Используйте &apos;vexo&apos;, &apos;</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>The connection was refused by the peer (or timed out)</source>
        <translation>Соединение отклонено удалённой стороной (или истекло время ожидания)</translation>
    </message>
    <message>
        <source>The remote host closed the connection</source>
        <translation>Удалённый узел закрыл соединение</translation>
    </message>
    <message>
        <source>The host address was not found</source>
        <translation>Адрес узла не найден</translation>
    </message>
    <message>
        <source>The socket operation failed because the application lacked the required privileges</source>
        <translation>Операция с сокетом не выполнена: у приложения нет необходимых прав</translation>
    </message>
    <message>
        <source>The local system ran out of resources (e.g., too many sockets)</source>
        <translation>Исчерпаны ресурсы локальной системы (например, открыто слишком много сокетов)</translation>
    </message>
    <message>
        <source>The socket operation timed out</source>
        <translation>Истекло время ожидания операции с сокетом</translation>
    </message>
    <message>
        <source>The datagram was larger than the operating system&apos;s limit (which can be as low as 8192 bytes)</source>
        <translation>Датаграмма превышает ограничение операционной системы (оно может составлять всего 8192 байта)</translation>
    </message>
    <message>
        <source>An error occurred with the network (e.g., the network cable was accidentally plugged out)</source>
        <translation>Ошибка сети (например, случайно отсоединён сетевой кабель)</translation>
    </message>
    <message>
        <source>The address specified to QUdpSocket::bind() is already in use and was set to be exclusive</source>
        <translation>Адрес, указанный для QUdpSocket::bind(), уже используется в монопольном режиме</translation>
    </message>
    <message>
        <source>The address specified to QUdpSocket::bind() does not belong to the host</source>
        <translation>Адрес, указанный для QUdpSocket::bind(), не принадлежит этому компьютеру</translation>
    </message>
    <message>
        <source>The requested socket operation is not supported by the local operating system (e.g., lack of IPv6 support)</source>
        <translation>Запрошенная операция с сокетом не поддерживается локальной операционной системой (например, нет поддержки IPv6)</translation>
    </message>
    <message>
        <source>Used by QAbstractSocketEngine only, The last operation attempted has not finished yet (still in progress in the background)</source>
        <translation>Используется только QAbstractSocketEngine, последняя операция ещё не завершена (выполняется в фоновом режиме)</translation>
    </message>
    <message>
        <source>The socket is using a proxy, and the proxy requires authentication</source>
        <translation>Сокет использует прокси-сервер, и прокси-сервер требует аутентификации</translation>
    </message>
    <message>
        <source>The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)</source>
        <translation>Ошибка согласования SSL/TLS, соединение закрыто (только для QSslSocket)</translation>
    </message>
    <message>
        <source>An unidentified error occurred</source>
        <translation>Произошла неопознанная ошибка</translation>
    </message>
    <message>
        <source>Undocumented error. May be was compiled under another version of Qt4x library</source>
        <translation>Недокументированная ошибка. Возможно, программа собрана с другой версией библиотеки Qt4x</translation>
    </message>
    <message>
        <source>[Engine::connectToHost()] (%1) Try connect to %2:%3</source>
        <translation>[Engine::connectToHost()] (%1) Попытка подключения к %2:%3</translation>
    </message>
    <message>
        <source>Connect to server %1:%2. Variables list: %3</source>
        <translation>Подключение к серверу %1:%2. Список переменных: %3</translation>
    </message>
    <message>
        <source>Disonnect from server %1:%2</source>
        <translation>Отключение от сервера %1:%2</translation>
    </message>
    <message>
        <source>Socket error: %1</source>
        <translation>Ошибка сокета: %1</translation>
    </message>
    <message>
        <source>slotSocketReadyRead(): received %1 bytes</source>
        <translation>slotSocketReadyRead(): принято байт: %1</translation>
    </message>
    <message>
        <source>slotSocketReadyRead(): received - &apos;%1&apos;</source>
        <translation>slotSocketReadyRead(): принято - &apos;%1&apos;</translation>
    </message>
    <message>
        <source>[Engine::queryScheduler()] Host &apos;%1&apos; does not read its data: %2 bytes wait to be sent, queries are held back</source>
        <translation>[Engine::queryScheduler()] Узел &apos;%1&apos; не принимает данные: %2 байт ожидают отправки, запросы приостановлены</translation>
    </message>
    <message>
        <source>Too large data block: %1 bytes. Sent only %2 bytes.</source>
        <translation>Слишком большой блок данных: %1 байт. Отправлено только %2 байт.</translation>
    </message>
    <message>
        <source>Server is absent for %1 ms. Force disconnect.</source>
        <translation>Сервер не отвечает %1 мс. Принудительное отключение.</translation>
    </message>
</context>
<context>
    <name>EngineBox</name>
    <message>
        <source>Engine has created. Protocol &apos;%1&apos; used.</source>
        <translation>Подключение создано. Используется протокол &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>[EngineBox::deleteEngine] Engine by key &apos;%1&apos; is NULL</source>
        <translation>[EngineBox::deleteEngine] Подключение с ключом &apos;%1&apos; равно NULL</translation>
    </message>
    <message>
        <source>[EngineBox::findBrokerByUnreliableBrokerIndex] Engine by key &apos;%1&apos; is NULL</source>
        <translation>[EngineBox::findBrokerByUnreliableBrokerIndex] Подключение с ключом &apos;%1&apos; равно NULL</translation>
    </message>
    <message>
        <source>[EngineBox::slotTerminalIsAboutToClose] Engine &apos;%1:%2&apos; is NULL</source>
        <translation>[EngineBox::slotTerminalIsAboutToClose] Подключение &apos;%1:%2&apos; равно NULL</translation>
    </message>
</context>
<context>
    <name>EventMonitor</name>
    <message>
        <source>[EventMonitor]: Device name: %1, Param name: %2, State: %3, Actions: %4</source>
        <translation>[EventMonitor]: Устройство: %1, параметр: %2, состояние: %3, действия: %4</translation>
    </message>
</context>
<context>
    <name>HostGraph</name>
    <message>
        <source>[HostGraph::createHost()] Key %1 already exists.</source>
        <translation>[HostGraph::createHost()] Ключ %1 уже существует.</translation>
    </message>
    <message>
        <source>[HostGraph::createHost()] Protocol &apos;%1&apos; does not exists.</source>
        <translation>[HostGraph::createHost()] Протокол &apos;%1&apos; не существует.</translation>
    </message>
    <message>
        <source>[HostGraph::loadFromFile()] File not found: %1</source>
        <translation>[HostGraph::loadFromFile()] Файл не найден: %1</translation>
    </message>
    <message>
        <source>[HostGraph::saveToFile()] File %1 was not read to its end and can&apos;t be copied to %2; it is not overwritten</source>
        <translation>[HostGraph::saveToFile()] Файл %1 не был прочитан до конца и не может быть скопирован в %2; файл не перезаписан</translation>
    </message>
    <message>
        <source>[HostGraph::saveToFile()] File %1 was not read to its end; its former content is kept in %2</source>
        <translation>[HostGraph::saveToFile()] Файл %1 не был прочитан до конца; его прежнее содержимое сохранено в %2</translation>
    </message>
    <message>
        <source>[HostGraph::saveToFile()] Can&apos;t write file %1: %2</source>
        <translation>[HostGraph::saveToFile()] Не удается записать файл %1: %2</translation>
    </message>
    <message>
        <source>Host graph has successfully written to file %1</source>
        <translation>Дерево узлов успешно записано в файл %1</translation>
    </message>
</context>
<context>
    <name>HostTypeDb</name>
    <message>
        <source>[HostTypeDb::loadDir()] Directory &apos;%1&apos; is not exits</source>
        <translation>[HostTypeDb::loadDir()] Каталог &apos;%1&apos; не существует</translation>
    </message>
    <message>
        <source>[HostTypeDb::loadDir()] Check directory &apos;%1&apos; for the hosts database</source>
        <translation>[HostTypeDb::loadDir()] Поиск базы типов узлов в каталоге &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не найден: %1</translation>
    </message>
</context>
<context>
    <name>ObservedBoardParser</name>
    <message>
        <source>Cannot read file %1: %2.</source>
        <translation>Не удается прочитать файл %1: %2.</translation>
    </message>
    <message>
        <source>Not a observer_list file</source>
        <translation>Это не файл observer_list</translation>
    </message>
    <message>
        <source>Failed to parse file %1: %2</source>
        <translation>Не удалось разобрать файл %1: %2</translation>
    </message>
</context>
<context>
    <name>Param</name>
    <message>
        <source>Script for param &apos;%1&apos; error: &apos;%2&apos; for &apos;%3&apos;</source>
        <translation>Ошибка скрипта параметра &apos;%1&apos;: &apos;%2&apos; для &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Script for param &apos;%1&apos; returns NULL value string: %2</source>
        <translation>Скрипт параметра &apos;%1&apos; вернул пустую строку: %2</translation>
    </message>
    <message>
        <source>Script for param &apos;%1&apos; returns not integer value string (%2): &apos;%3&apos;</source>
        <translation>Скрипт параметра &apos;%1&apos; вернул строку, не являющуюся целым числом (%2): &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>ProtocolManager</name>
    <message>
        <source>[ProtocolManager::loadPlugins()] Check directory &apos;%1&apos; for the protocols list</source>
        <translation>[ProtocolManager::loadPlugins()] Поиск модулей протоколов в каталоге &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t resolve instance: %1</source>
        <translation>Не удается получить экземпляр: %1</translation>
    </message>
    <message>
        <source>[ProtocolManager::loadPlugins()] &apos;%1&apos; is not a protocol plug-in</source>
        <translation>[ProtocolManager::loadPlugins()] &apos;%1&apos; не является модулем протокола</translation>
    </message>
    <message>
        <source>Loaded %1 protocols</source>
        <translation>Загружено протоколов: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unexpected tag &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Неожиданный тег &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Unknown tag &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Неизвестный тег &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>HostGraph object is not set for parsing</source>
        <translation>Для разбора не задан объект HostGraph</translation>
    </message>
    <message>
        <source>Parsing for &apos;%1&apos; is done successfull</source>
        <translation>Разбор &apos;%1&apos; успешно завершён</translation>
    </message>
    <message>
        <source>Attribute &apos;key&apos; is absent for &apos;folder&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;folder&apos; отсутствует атрибут &apos;key&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;key&apos; is absent for &apos;host&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;host&apos; отсутствует атрибут &apos;key&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Folder attribute &apos;key&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;key&apos; группы не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Node attribute &apos;key&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;key&apos; узла не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Folder attribute &apos;key&apos; must be &gt; 0 in &apos;%1&apos;</source>
        <translation>Атрибут &apos;key&apos; группы должен быть &gt; 0 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Node attribute &apos;key&apos; must be &gt; 0 in &apos;%1&apos;</source>
        <translation>Атрибут &apos;key&apos; узла должен быть &gt; 0 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;parent&apos; is absent for &apos;link&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;link&apos; отсутствует атрибут &apos;parent&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Link attribute &apos;parent_key&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;parent_key&apos; ссылки не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Link attribute &apos;parent_key&apos; must be &gt; 0 in &apos;%1&apos;</source>
        <translation>Атрибут &apos;parent_key&apos; ссылки должен быть &gt; 0 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;alias&apos; is absent for &apos;link&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;link&apos; отсутствует атрибут &apos;alias&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;autoconnect&apos; is absent for &apos;url&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;url&apos; отсутствует атрибут &apos;autoconnect&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Link attribute &apos;autoconnect&apos; is not integer value in &apos;%1&apos;</source>
        <translation>Атрибут &apos;autoconnect&apos; ссылки не является целым числом в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Attribute &apos;name&apos; is absent for &apos;var&apos; tag in &apos;%1&apos;</source>
        <translation>У тега &apos;var&apos; отсутствует атрибут &apos;name&apos; в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;parent_key&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;parent_key&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;parent_key&apos; tag has not integer value (&apos;%1&apos;) in &apos;%2&apos;</source>
        <translation>Тег &apos;parent_key&apos; имеет нецелое значение (&apos;%1&apos;) в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;parent_key&apos; value must be &gt;0 in &apos;%1&apos;</source>
        <translation>Значение &apos;parent_key&apos; должно быть &gt;0 в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;alias&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;alias&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;url&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;url&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;port&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;port&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Invalid port: &apos;%1&apos;</source>
        <translation>Неверный порт: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Invalid port: &apos;%1&apos;. Must be in range [0..65535]</source>
        <translation>Неверный порт: &apos;%1&apos;. Допустимый диапазон [0..65535]</translation>
    </message>
    <message>
        <source>&apos;type&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;type&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;protocol&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;protocol&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;description&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;description&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;config_file&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;config_file&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Folder &apos;parent_key&apos; is undefined in &apos;%1&apos;</source>
        <translation>Не определён &apos;parent_key&apos; группы в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Folder &apos;alias&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;alias&apos; группы имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t create folder with key &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Не удается создать группу с ключом &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Link is undefined in &apos;%1&apos;</source>
        <translation>Не определена ссылка в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Host URL is null in &apos;%1&apos;</source>
        <translation>Не задан URL узла в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Host port is undefined in &apos;%1&apos;</source>
        <translation>Не определён порт узла в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Host type is undefined in &apos;%1&apos;</source>
        <translation>Не определён тип узла в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Can&apos;t create node &apos;%1&apos; in file &apos;%2&apos;</source>
        <translation>Не удается создать узел &apos;%1&apos; в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>host &apos;%1&apos; kept: protocol &apos;%2&apos; is not loaded</source>
        <translation>узел &apos;%1&apos; сохранён: протокол &apos;%2&apos; не загружен</translation>
    </message>
    <message>
        <source>Nodetype database object is not set for parsing</source>
        <translation>Для разбора не задан объект базы типов узлов</translation>
    </message>
    <message>
        <source>Nodetype name is absent</source>
        <translation>Отсутствует имя типа узла</translation>
    </message>
    <message>
        <source>Nodetype &apos;%1&apos; already exists in file &apos;%2&apos;</source>
        <translation>Тип узла &apos;%1&apos; уже существует в файле &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;device&apos; tag has empty value in &apos;%1&apos;</source>
        <translation>Тег &apos;device&apos; имеет пустое значение в &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не найден: %1</translation>
    </message>
    <message>
        <source>User Capabilities object is not set for parsing</source>
        <translation>Для разбора не задан объект User Capabilities</translation>
    </message>
    <message>
        <source>&apos;permission&apos; tag has empty value for user &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>Тег &apos;permission&apos; имеет пустое значение для пользователя &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>[grvns] presentation error</source>
        <translation>[grvns] ошибка представления</translation>
    </message>
    <message>
        <source>: file not found</source>
        <translation>: файл не найден</translation>
    </message>
    <message>
        <source>radix invalid</source>
        <translation>неверное основание</translation>
    </message>
    <message>
        <source>[gwps_2] presentation error</source>
        <translation>[gwps_2] ошибка представления</translation>
    </message>
    <message>
        <source>&lt;h4&gt;There is no alarm&lt;/h4&gt;</source>
        <translation>&lt;h4&gt;Аварий нет&lt;/h4&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;No info about this alarm&lt;/h4&gt;</source>
        <translation>&lt;h4&gt;Нет информации об этой аварии&lt;/h4&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;Current alarm:&lt;/h4&gt;</source>
        <translation>&lt;h4&gt;Текущая авария:&lt;/h4&gt;</translation>
    </message>
</context>
<context>
    <name>QXmlStream</name>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>Обнаружено содержимое в неверной кодировке.</translation>
    </message>
</context>
<context>
    <name>RootCommandParser</name>
    <message>
        <source>SystemDevice::...Parsing(): unexpected char &apos;%1&apos; in message &apos;%2&apos;.</source>
        <translation>SystemDevice::...Parsing(): неожиданный символ &apos;%1&apos; в сообщении &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): number too long in message &apos;%1&apos;.</source>
        <translation>SystemDevice::...Parsing(): слишком длинное число в сообщении &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): redefining protocol in message &apos;%1&apos;.</source>
        <translation>SystemDevice::...Parsing(): повторное задание протокола в сообщении &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>SystemDevice::...Parsing(): Unknown protocol in message &apos;%1&apos;. Use &apos;vexo&apos;, &apos;</source>
        <translation>SystemDevice::...Parsing(): неизвестный протокол в сообщении &apos;%1&apos;. Используйте &apos;vexo&apos;, &apos;</translation>
    </message>
</context>
<context>
    <name>SaxTemplateParser</name>
    <message>
        <source>Cannot read file %1: %2.</source>
        <translation>Не удается прочитать файл %1: %2.</translation>
    </message>
    <message>
        <source>Failed to parse file %1: %2</source>
        <translation>Не удалось разобрать файл %1: %2</translation>
    </message>
    <message>
        <source>Not a template file</source>
        <translation>Это не файл шаблона</translation>
    </message>
    <message>
        <source>the file is larger than %1 bytes</source>
        <translation>размер файла больше %1 байт</translation>
    </message>
</context>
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
</TS>
