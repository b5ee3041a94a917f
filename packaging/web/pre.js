// Pet House in the browser: runs before the game's own start-up code.
//  - the command line comes from the page (index.html reads it from the query string);
//  - the saves' folder is an IndexedDB mount, read back before main() and written after each save
//    (the game calls Module.pethouseSyncSaves once a save is in place).
var pethouseSavesDir = "/home/web_user/.local/share/pethouse";
Module.noInitialRun = true;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(pethouseSavesDir);
  FS.mount(IDBFS, {}, pethouseSavesDir);
  addRunDependency("pethouse-saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("pethouse: the saved games could not be read: " + error);
    removeRunDependency("pethouse-saves");
  });
});

// One copy to IndexedDB at a time; a save made during a copy starts another one after it.
Module.pethouseSyncSaves = (function () {
  var running = false, again = false;
  function sync() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn("pethouse: the game could not be saved in the browser: " + error);
      else console.log("pethouse: saves written to IndexedDB");
      if (again) sync();
    });
  }
  return function () {
    if (running) again = true;
    else sync();
  };
})();
