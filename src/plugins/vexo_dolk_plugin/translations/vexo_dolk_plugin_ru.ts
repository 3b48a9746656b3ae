<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>dolk::DolkPlugin</name>
        <message>
            <source>+DP</source>
            <translation>+ДП</translation>
        </message>
        <message>
            <source>DP</source>
            <translation>ДП</translation>
        </message>
        <message>
            <source>-DP(in)</source>
            <translation>ДП(вх)</translation>
        </message>
        <message>
            <source>Leakage</source>
            <translation>Утечка</translation>
        </message>
        <message>
            <source>Short circuit</source>
            <translation>Короткое замыкание</translation>
        </message>
        <message>
            <source>Overheat</source>
            <translation>Перегрев</translation>
        </message>
        <message>
            <source>Overcurrent</source>
            <translation>Сверхток</translation>
        </message>
        <message>
            <source>Idle</source>
            <translation>Холостой ход</translation>
        </message>
        <message>
            <source>Alarm on %1 chanel: %2 (%3)</source>
            <translation>Авария на %1 кан.: %2 (%3)</translation>
        </message>
        <message>
            <source>Normal on %1 chanel: %2 (%3 - %4)</source>
            <translation>Норма на %1 кан.: %2 (%3 - %4)</translation>
        </message>
        <message>
            <source>Diagnosing</source>
            <translation>Диагностика</translation>
        </message>
        <message>
            <source>Line</source>
            <translation>Линия</translation>
        </message>
        <message>
            <source>Accident appearence log</source>
            <translation>Журнал аварийных сообщений</translation>
        </message>
        <message>
            <source>Filtering by</source>
            <translation>Фильтрация по</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Каналам</translation>
        </message>
        <message>
            <source>Accident types</source>
            <translation>Типам аварии</translation>
        </message>
        <message>
            <source>Sorting by</source>
            <translation>Сортировать по</translation>
        </message>
        <message>
            <source>Date and time</source>
            <translation>Дате и времени</translation>
        </message>
        <message>
            <source>recieve from server </source>
            <translation>принято с сервера</translation>
        </message>
        <message>
            <source>Power Switches</source>
            <translation>Силовые ключи</translation>
        </message>
        <message>
            <source>Save Config</source>
            <translation>Сохранить конфигурацию</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Сброс</translation>
        </message>
        <message>
            <source>Actual switch state</source>
            <translation>Текущее состояние ключей</translation>
        </message>
        <message>
            <source>Queried switch state</source>
            <translation>Заданное состояние ключей</translation>
        </message>
        <message>
            <source>Accident state</source>
            <translation>Аварийное состояние</translation>
        </message>
        <message>
            <source>Lekage counters</source>
            <translation>Счётчики утечек</translation>
        </message>
        <message>
            <source>Short circuit counters</source>
            <translation>Счётчики коротких замыканий</translation>
        </message>
        <message>
            <source>Overheat counters</source>
            <translation>Счётчики перегревов</translation>
        </message>
        <message>
            <source>Overcurrent counters</source>
            <translation>Счётчики сверхтоков</translation>
        </message>
        <message>
            <source>Writing NULL value</source>
            <translation>Запись нулевого значения</translation>
        </message>
        <message>
            <source>Are You sure want to write NULL value?
This may to provoke the accidents!</source>
            <translation>Вы уверены, что хотите записать нулевое значение?
Это может вызвать аварии!</translation>
        </message>
        <message>
            <source>Const reset request</source>
            <translation>Запрос сброса констант</translation>
        </message>
        <message>
            <source>Are you sure to reset const variables and switches?</source>
            <translation>Вы уверены, что хотите сбросить константы и ключи?</translation>
        </message>
        <message>
            <source>Currents and voltages</source>
            <translation>Токи и напряжения</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Имя</translation>
        </message>
        <message>
            <source>Just</source>
            <translation>Текущее</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Среднее</translation>
        </message>
        <message>
            <source>Sigma</source>
            <translation>Сигма</translation>
        </message>
        <message>
            <source>Min.</source>
            <translation>Мин.</translation>
        </message>
        <message>
            <source>Max.</source>
            <translation>Макс.</translation>
        </message>
        <message>
            <source>Rel. Err.</source>
            <translation>Отн. ош.</translation>
        </message>
        <message>
            <source>Time, sec</source>
            <translation>Время, с</translation>
        </message>
        <message>
            <source>I, mA</source>
            <translation>I, мА</translation>
        </message>
        <message>
            <source>U, V</source>
            <translation>U, В</translation>
        </message>
        <message>
            <source>DP, V</source>
            <translation>ДП, В</translation>
        </message>
        <message>
            <source>View</source>
            <translation>Вид</translation>
        </message>
        <message>
            <source>Graphics</source>
            <translation>Графики</translation>
        </message>
        <message>
            <source>Table</source>
            <translation>Таблица</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Настройки</translation>
        </message>
        <message>
            <source>Return</source>
            <translation>Назад</translation>
        </message>
        <message>
            <source>Is Visible in</source>
            <translation>Показывать в</translation>
        </message>
        <message>
            <source>Graph</source>
            <translation>График</translation>
        </message>
        <message>
            <source>Node Figure</source>
            <translation>Фигура узла</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Нет</translation>
        </message>
        <message>
            <source>Circle</source>
            <translation>Круг</translation>
        </message>
        <message>
            <source>Rectangle</source>
            <translation>Прямоугольник</translation>
        </message>
        <message>
            <source>Triangle</source>
            <translation>Треугольник</translation>
        </message>
        <message>
            <source>Rhombus</source>
            <translation>Ромб</translation>
        </message>
        <message>
            <source>, V</source>
            <translation>, В</translation>
        </message>
        <message>
            <source>, mA</source>
            <translation>, мА</translation>
        </message>
        <message>
            <source>,mA</source>
            <translation>,мА</translation>
        </message>
        <message>
            <source>,Watt</source>
            <translation>,Вт</translation>
        </message>
        <message>
            <source>Flash Operations</source>
            <translation>Операции с FLASH</translation>
        </message>
        <message>
            <source>Address</source>
            <translation>Адрес</translation>
        </message>
        <message>
            <source>Read</source>
            <translation>Прочитать</translation>
        </message>
        <message>
            <source>Write</source>
            <translation>Записать</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Данные</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Очистить</translation>
        </message>
        <message>
            <source>Wrong Address</source>
            <translation>Неверный адрес</translation>
        </message>
        <message>
            <source>The address must be between 0 and 511</source>
            <translation>Адрес должен быть от 0 до 511</translation>
        </message>
        <message>
            <source>Wrong Data</source>
            <translation>Неверные данные</translation>
        </message>
        <message>
            <source>The data must be between 0 and 65535</source>
            <translation>Данные должны быть от 0 до 65535</translation>
        </message>
        <message>
            <source>Wrong Value</source>
            <translation>Неверное значение</translation>
        </message>
        <message>
            <source>The value must be between %1 and %2</source>
            <translation>Значение должно быть от %1 до %2</translation>
        </message>
        <message>
            <source>FLASH clean request</source>
            <translation>Запрос очистки FLASH</translation>
        </message>
        <message>
            <source>Are you sure to clean FLASH memory?</source>
            <translation>Вы уверены, что хотите очистить память FLASH?</translation>
        </message>
        <message>
            <source>Adapter DOLK was complete successfully</source>
            <translation>Адаптер DOLK успешно заполнен</translation>
        </message>
        <message>
            <source>Adapter DOLK_SC was complete successfully</source>
            <translation>Адаптер DOLK_SC успешно заполнен</translation>
        </message>
        <message>
            <source>СОРН</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>DSL</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>I</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>U</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Const I</source>
            <translation>Постоянный ток I</translation>
        </message>
        <message>
            <source>Write I</source>
            <translation>Записать I</translation>
        </message>
        <message>
            <source>Const Idle</source>
            <translation>Ток холостого хода</translation>
        </message>
        <message>
            <source>Write Idle</source>
            <translation>Записать Iхх</translation>
        </message>
        <message>
            <source>Const U</source>
            <translation>Постоянное напряжение U</translation>
        </message>
        <message>
            <source>Write U</source>
            <translation>Записать U</translation>
        </message>
        <message>
            <source>Const E</source>
            <translation>Постоянная мощность E</translation>
        </message>
        <message>
            <source>Write E</source>
            <translation>Записать E</translation>
        </message>
        <message>
            <source>Dolk configuration: %1 of %2 not read within %3 ms; answered with the values at hand</source>
            <translation>Конфигурация СОРН: %1 устройства %2 не прочитаны за %3 мс; ответ дан с имеющимися значениями</translation>
        </message>
    </context>
    <context>
        <name>dolk::ZChart</name>
        <message>
            <source>легенда</source>
            <translation>легенда</translation>
        </message>
        <message>
            <source>автомасштаб</source>
            <translation>автомасштаб</translation>
        </message>
        <message>
            <source>Здесь могла быть ваша реклама!</source>
            <translation>Здесь могла быть ваша реклама!</translation>
        </message>
    </context>
</TS>
