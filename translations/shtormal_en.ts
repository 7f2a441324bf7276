<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoardAccessible</name>
    <message>
        <source>Ваше поле</source>
        <translation>Your grid</translation>
    </message>
    <message>
        <source>Поле противника</source>
        <translation>Enemy grid</translation>
    </message>
    <message>
        <source>убит</source>
        <translation>sunk</translation>
    </message>
    <message>
        <source>ранен</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>пусто, рядом с убитым</source>
        <translation>empty, beside a sunk ship</translation>
    </message>
    <message>
        <source>мимо</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>корабль</source>
        <translation>ship</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Компьютер: %1</source>
        <translation>Computer: %1</translation>
    </message>
    <message>
        <source>А Б В Г Д Е Ж З И К</source>
        <comment>the grid&apos;s column letters</comment>
        <translation>A B C D E F G H I J</translation>
    </message>
    <message>
        <source>Корабли расставлены заново</source>
        <translation>The ships have been dealt anew</translation>
    </message>
    <message>
        <source>уже стреляли</source>
        <translation>already fired at</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>показать версию и выйти</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>показать, где игра хранит свои файлы и берёт звуки, и выйти</source>
        <translation>show where the game keeps its files and finds its sounds, and exit</translation>
    </message>
    <message>
        <source>Использование: shtormal [параметр]</source>
        <translation>Usage: shtormal [option]</translation>
    </message>
    <message>
        <source>Штормаль — морской бой против компьютера.</source>
        <translation>Shtormal — naval battle against the computer.</translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>список параметров: shtormal --help</source>
        <translation>the options: shtormal --help</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>unexpected argument “%1”</translation>
    </message>
</context>
<context>
    <name>CueSounds</name>
    <message>
        <source>Not Resource</source>
        <translation>Not Resource</translation>
    </message>
    <message>
        <source>Not Load</source>
        <translation>Not Load</translation>
    </message>
    <message>
        <source>Error sound!</source>
        <translation>Error sound!</translation>
    </message>
</context>
<context>
    <name>DisplayStart</name>
    <message>
        <source>shtormal: окну игры негде открыться: нет дисплея для платформы %1 (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)</source>
        <translation>shtormal: the game window has nowhere to open: no display for the platform %1 (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)</translation>
    </message>
    <message>
        <source>shtormal: окну игры негде открыться: нет дисплея ни для одной из платформ %1 (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)</source>
        <translation>shtormal: the game window has nowhere to open: no display for any of the platforms %1 (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)</translation>
    </message>
    <message>
        <source>shtormal: окну игры негде открыться: платформы %1 нет среди установленных (QT_QPA_PLATFORM, -platform)</source>
        <translation>shtormal: the game window has nowhere to open: the platform %1 is not among the installed ones (QT_QPA_PLATFORM, -platform)</translation>
    </message>
</context>
<context>
    <name>PlayerWelcome</name>
    <message>
        <source>Имя «%1» не удалось записать в список имён %2.
Игра продолжается, но в следующий раз этого имени в списке не будет.</source>
        <translation>The name “%1” could not be written to the name list %2.
The game goes on, but next time this name will not be in the list.</translation>
    </message>
</context>
<context>
    <name>RecordsList</name>
    <message>
        <source>Таблица рекордов</source>
        <translation>Records table</translation>
    </message>
</context>
<context>
    <name>shtormal::SoundFile</name>
    <message>
        <source>Файл звука %1 больше %2 МБ: это не звук игры, и он не будет прочитан.</source>
        <translation>The sound file %1 is larger than %2 MB: it is not one of the game&apos;s sounds and will not be read.</translation>
    </message>
    <message>
        <source>Файл звука %1 — не обычный файл (канал, устройство или папка): он не будет прочитан.</source>
        <translation>The sound file %1 is not a regular file (a pipe, a device or a folder): it will not be read.</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::AboutDialog</name>
    <message>
        <source>Сведения о программе</source>
        <translation>About the game</translation>
    </message>
    <message>
        <source>Штормаль </source>
        <translation>Shtormal </translation>
    </message>
    <message>
        <source>Версия 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Морской бой</source>
        <translation>Naval battle</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::GameTexts</name>
    <message>
        <source>Выберите  расстановку  своих  кораблей,  нажимая  кнопку  &lt;Начало&gt;,  когда  комбинация  Вас  устроит  -  делайте  первый  выстрел !</source>
        <translation>Choose  where  your  ships  stand  by  pressing  &lt;Start&gt;;  when  you  like  the  fleet,  fire  the  first  shot !</translation>
    </message>
    <message>
        <source> ЖЕЛАЕМ  УДАЧИ ! </source>
        <translation> GOOD  LUCK ! </translation>
    </message>
    <message>
        <source>ПОБЕДА!         Вы затратили на партию  -  %1  ходов !</source>
        <translation>VICTORY!         Your result for this game  -  %1  (your misses plus 10) !</translation>
    </message>
    <message>
        <source>ПОБЕДА!         Вы затратили на партию  -  %1  ход !</source>
        <translation>VICTORY!         Your result for this game  -  %1  (your misses plus 10) !</translation>
    </message>
    <message>
        <source>ПОБЕДА!         Вы затратили на партию  -  %1  хода !</source>
        <translation>VICTORY!         Your result for this game  -  %1  (your misses plus 10) !</translation>
    </message>
    <message>
        <source>Увы, друг мой, Вы проиграли сражение !</source>
        <translation>Alas, my friend, you have lost the battle !</translation>
    </message>
    <message>
        <source>Хотите продолжить?</source>
        <translation>Do you want to play on?</translation>
    </message>
    <message>
        <source>Партия!</source>
        <translation>Game over!</translation>
    </message>
    <message>
        <source>Счет партий: %1  :  %2</source>
        <translation>Games won: %1  :  %2</translation>
    </message>
    <message>
        <source>Не удается открыть файл таблицы рекордов!</source>
        <translation>Cannot open the records table file!</translation>
    </message>
    <message>
        <source>Не удается открыть файл таблицы рекордов.
Возможна таблица повреждена или удалена!</source>
        <translation>Cannot open the records table file.
The table may be damaged or deleted!</translation>
    </message>
    <message>
        <source>Не удается прочитать файл таблицы рекордов.
Возможно таблица повреждена или удалена!</source>
        <translation>Cannot read the records table file.
The table may be damaged or deleted!</translation>
    </message>
    <message>
        <source>Не удается прочитать файл таблицы рекордов.
Возможна таблица повреждена или удалена!</source>
        <translation>Cannot read the records table file.
The table may be damaged or deleted!</translation>
    </message>
    <message>
        <source>Повреждена таблица рекордов.
Она будет обнулена!</source>
        <translation>The records table is damaged.
It will be reset!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка чтения или записи файла таблицы рекордов!</source>
        <translation>Error reading or writing the records table file!</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Place</translation>
    </message>
    <message>
        <source> Имя игрока </source>
        <translation> Player&apos;s name </translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>                  Таблица  рекордов</source>
        <translation>                  Records  table</translation>
    </message>
    <message>
        <source>Поздравляем !</source>
        <translation>Congratulations !</translation>
    </message>
    <message>
        <source>Ваш результат попал в таблицу рекордов !!!</source>
        <translation>Your result is in the records table !!!</translation>
    </message>
    <message>
        <source>                        Таблица  рекордов</source>
        <translation>                        Records  table</translation>
    </message>
    <message>
        <source>Введите не более 16 символов.</source>
        <translation>Enter no more than 16 characters.</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя использовать в имени игрока.</source>
        <translation>The character “%1” cannot be used in a player&apos;s name.</translation>
    </message>
    <message>
        <source>Символ с кодом %1 нельзя использовать в имени игрока.</source>
        <translation>The character with the code %1 cannot be used in a player&apos;s name.</translation>
    </message>
    <message>
        <source>Таблица рекордов не может его сохранить.</source>
        <translation>The records table cannot store it.</translation>
    </message>
    <message>
        <source>Файл списка имён %1 слишком велик (больше %2 МБ), чтобы быть списком имён игры.</source>
        <translation>The name list file %1 is too large (over %2 MB) to be the game&apos;s list of names.</translation>
    </message>
    <message>
        <source>Он не прочитан, и новые имена в него не записываются.</source>
        <translation>It has not been read, and new names are not written to it.</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::GameWindow</name>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Звук недоступен: игра идёт без звука.</source>
        <translation>Sound is not available: the game plays on without it.</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::QtMessageBoxes</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::RulesDialog</name>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>У Вас и у компьютера по десять кораблей на поле 10×10: один четырёхпалубный, два трёхпалубных, три двухпалубных и четыре однопалубных. Корабли не касаются друг друга, даже углами.

Нажимайте «Начало», пока расстановка Ваших кораблей не понравится, и стреляйте по полю компьютера. Попав, Вы стреляете снова, промахнувшись, отдаёте ход компьютеру. Побеждает тот, кто первым потопит все корабли противника.

Результат победы — число промахов плюс 10: чем меньше, тем лучше. Девять лучших результатов хранит таблица рекордов.</source>
        <translation>You and the computer each have ten ships on a 10×10 grid: one of four cells, two of three, three of two and four of one. Ships never touch each other, not even at a corner.

Press “Start” until you like where your ships stand, then fire at the computer&apos;s grid. After a hit you fire again; after a miss the computer takes its turn. Whoever first sinks all the enemy&apos;s ships wins.

A won game scores its misses plus 10: the fewer, the better. The records table keeps the nine best results.</translation>
    </message>
    <message>
        <source>Клавиши:
Tab — к полю компьютера и к кнопкам
Стрелки, Home, End — выбор клетки
Пробел или Enter — выстрел
Ctrl+N — новая игра, Ctrl+Q — выход
F1 — правила, F10 или Alt и буква — меню</source>
        <translation>Keys:
Tab — to the computer&apos;s grid and to the buttons
Arrows, Home, End — choose a cell
Space or Enter — fire
Ctrl+N — new game, Ctrl+Q — quit
F1 — rules, F10 or Alt and a letter — menu</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::WelcomeDialog</name>
    <message>
        <source>Добро пожаловать в игру  &quot;Штормаль&quot;</source>
        <translation>Welcome to the game  &quot;Shtormal&quot;</translation>
    </message>
    <message>
        <source>Введите     Ваше     имя:</source>
        <translation>Enter     your     name:</translation>
    </message>
    <message>
        <source>Имя игрока</source>
        <translation>Player&apos;s name</translation>
    </message>
</context>
<context>
    <name>shtormal::ui::window_layout</name>
    <message>
        <source> ИГРА   &quot;ШТОРМАЛЬ&quot;</source>
        <translation> GAME   &quot;SHTORMAL&quot;</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Новая игра</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>&amp;Звук</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Просмотр</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Таблица рекордов</source>
        <translation>&amp;Records Table</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Правила игры</source>
        <translation>Game &amp;Rules</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>%1          против          Компьютера</source>
        <translation>%1          versus          Computer</translation>
    </message>
</context>
</TS>
