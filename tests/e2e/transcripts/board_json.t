# The board's board.json for a folder load, byte for byte, and the same
# bytes from the Windows build under Wine: sectors from the splits, a split
# after the lap's time, a split that does not read as a time (61 seconds),
# and texts read as Windows-1252 and escaped; each lap's conditions and the
# date of its file (one before 1970).
dir r
replay r/a.spr racer=alpha time=1,20,5,3 splits=3 split1=661760 split2=1979392 lap=3 modified=1765000000 controller=keyboard aids=shifter
replay r/b.spr racer=beta time=1,21,0,0 splits=3 split1=24 split2=1979392 modified=-86399 abs=1 hotlap=2
replay r/c.spr 'racer=<b>"c&d\</b>' time=1,22,50,0 splits=2 split1=3217664 modified=0 'version=0.7"<\\' mass=30
replay r/e.spr racer=echo time=1,23,0,0 splits=2 split1=15616 modified=1781222399 intake=10 controller=mouse
replay r/d.spr racer=x byte@64=233 byte@65=128 byte@66=0 track=Aston code=AS1 car="BMW SAUBER" time=1,1,1,1 modified=4102444800 hotlap=3
args: --board site r
written site/board.json:
|{"version":1,"title":"zeb hotlap board","rankings":[$
|{"track":"as","layout":"as1","car":"bf1","track_name":"Aston","car_name":"BMW SAUBER","page":"as1-bf1.html","entries":[$
|{"pos":0,"racer":"\xc3\xa9\xe2\x82\xac","ms":61011,"time":"01:01.011","lap":1,"splits":[],"sectors":[61011],"controller":"wheel","auto_gears":false,"shifter":false,"auto_clutch":false,"axis_clutch":false,"brake_help":false,"abs":false,"added_mass":0,"intake_restriction":0,"hotlap_mode":3,"clean":false,"game_version":"0.6T","player_flags":0,"date":"2100-01-01T00:00:00Z"}]},$
|{"track":"bl","layout":"bl1","car":"xrt","track_name":"Blackwood","car_name":"XR GT TURBO","page":"bl1-xrt.html","entries":[$
|{"pos":0,"racer":"alpha","ms":80053,"time":"01:20.053","lap":3,"splits":[25100,52300],"sectors":[25100,27200,27753],"controller":"keyboard","auto_gears":false,"shifter":true,"auto_clutch":false,"axis_clutch":false,"brake_help":false,"abs":false,"added_mass":0,"intake_restriction":0,"hotlap_mode":1,"clean":true,"game_version":"0.6T","player_flags":2064,"date":"2025-12-06T05:46:40Z"},$
|{"pos":1,"racer":"beta","ms":81000,"time":"01:21.000","lap":1,"splits":[1440000,52300],"sectors":null,"controller":"wheel","auto_gears":false,"shifter":false,"auto_clutch":false,"axis_clutch":false,"brake_help":false,"abs":true,"added_mass":0,"intake_restriction":0,"hotlap_mode":2,"clean":false,"game_version":"0.6T","player_flags":0,"date":"1969-12-31T00:00:01Z"},$
|{"pos":2,"racer":"<b>\\"c&d\\\\</b>","ms":82500,"time":"01:22.500","lap":1,"splits":[25490],"sectors":[25490,57010],"controller":"wheel","auto_gears":false,"shifter":false,"auto_clutch":false,"axis_clutch":false,"brake_help":false,"abs":false,"added_mass":30,"intake_restriction":0,"hotlap_mode":1,"clean":false,"game_version":"0.7\\"<\\\\\\\\","player_flags":0,"date":"1970-01-01T00:00:00Z"},$
|{"pos":3,"racer":"echo","ms":83000,"time":"01:23.000","lap":1,"splits":[61000],"sectors":null,"controller":"mouse","auto_gears":false,"shifter":false,"auto_clutch":false,"axis_clutch":false,"brake_help":false,"abs":false,"added_mass":0,"intake_restriction":10,"hotlap_mode":1,"clean":false,"game_version":"0.6T","player_flags":1024,"date":"2026-06-11T23:59:59Z"}]}]}$
stdout:
|\tr/a.spr loaded!$
|\tappended at pos 0$
|\tr/b.spr loaded!$
|\tappended at pos 1$
|\tr/c.spr loaded!$
|\tappended at pos 2$
|\tr/d.spr loaded!$
|\tappended at pos 0$
|\tr/e.spr loaded!$
|\tappended at pos 3$
|\tr: 5 replay files, 5 filed$
|ZEB> %
