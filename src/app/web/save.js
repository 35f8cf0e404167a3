// The save in the browser: /save is a folder in memory mounted over IndexedDB. It is read back
// before the game starts (the run waits for it) and copied out after every save the game makes
// (Module.rotorfallPersist, called from the save code), so a closed tab keeps what was saved.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('rotorfall-save');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('rotorfall: the stored save could not be read: ' + err);
    }
    removeRunDependency('rotorfall-save');
  });
});

(function () {
  var copying = false;
  var again = false;
  // Copies done, for the page and its tests: a save is in IndexedDB once this moved past it.
  Module.rotorfallPersisted = 0;
  Module.rotorfallPersisting = function () { return copying || again; };
  Module.rotorfallPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) {
        console.error('rotorfall: the save could not be stored: ' + err);
      } else {
        Module.rotorfallPersisted++;
      }
      if (again) {
        again = false;
        Module.rotorfallPersist();
      }
    });
  };
})();
